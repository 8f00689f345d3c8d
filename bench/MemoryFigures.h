/* The memory figures that the lifecycle benchmarks print: resident memory, and how much of
 * the malloc heap is in use, so that a leak (in use grows) shows apart from fragmentation
 * (resident grows, in use does not); and the resident memory by mapping. For C and C++. */
#pragma once

#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef struct MemoryFigures {
  long resident;  /* kB */
  long heapInUse; /* kB handed out by malloc and not freed */
  long heapHeld;  /* kB malloc holds from the system (arenas and mapped blocks) */
} MemoryFigures;

static inline long ResidentKilobytes(void) {
  long size = 0, resident = 0;
  FILE* statm = fopen("/proc/self/statm", "r");
  if (statm == NULL) return 0;
  if (fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
  fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

static inline MemoryFigures TakeMemoryFigures(void) {
  const struct mallinfo2 info = mallinfo2();
  MemoryFigures figures;
  figures.resident = ResidentKilobytes();
  figures.heapInUse = (long)((info.uordblks + info.hblkhd) / 1024);
  figures.heapHeld = (long)((info.arena + info.hblkhd) / 1024);
  return figures;
}

static inline void PrintMemoryFigures(const char* who, int cycle, MemoryFigures figures) {
  printf("%s, after %4d cycles: resident %ld kB, heap in use %ld kB, heap held %ld kB\n", who,
         cycle, figures.resident, figures.heapInUse, figures.heapHeld);
  fflush(stdout);
}

/* Prints the growth from the figures at cycle 100, then what giving free heap back to the
 * system (malloc_trim) leaves resident. */
static inline void PrintMemoryGrowth(const char* who, int cycles, MemoryFigures at100) {
  const MemoryFigures end = TakeMemoryFigures();
  printf("%s, growth from cycle 100 to %d: resident %ld kB, heap in use %ld kB\n", who, cycles,
         end.resident - at100.resident, end.heapInUse - at100.heapInUse);
  malloc_trim(0);
  printf("%s, resident after malloc_trim: %ld kB\n", who, ResidentKilobytes());
  fflush(stdout);
}

/* Prints the resident kB of every mapped file above 256 kB, in order of mapping, then the
 * sums of the files, the malloc heap, the other anonymous memory and the stacks. */
static inline void PrintResidentByMapping(const char* who) {
  FILE* smaps = fopen("/proc/self/smaps", "r");
  if (smaps == NULL) return;
  enum { kMaxFiles = 2048 };
  static char names[kMaxFiles][160];
  static long sizes[kMaxFiles];
  int count = 0;
  long files = 0, heap = 0, anonymous = 0, stacks = 0;
  char line[512], current[160] = "";
  while (fgets(line, sizeof line, smaps) != NULL) {
    unsigned long begin = 0, end = 0;
    char path[400] = "";
    if (sscanf(line, "%lx-%lx %*s %*s %*s %*s %399s", &begin, &end, path) >= 2 &&
        strchr(line, '-') != NULL && line[0] != 'R') {
      snprintf(current, sizeof current, "%s", path);
      continue;
    }
    long kilobytes = 0;
    if (sscanf(line, "Rss: %ld kB", &kilobytes) != 1) continue;
    if (strcmp(current, "[heap]") == 0) {
      heap += kilobytes;
    } else if (strncmp(current, "[stack", 6) == 0) {
      stacks += kilobytes;
    } else if (current[0] != '/') {
      anonymous += kilobytes;
    } else {
      files += kilobytes;
      int i = 0;
      while (i < count && strcmp(names[i], current) != 0) ++i;
      if (i == count && count < kMaxFiles) {
        snprintf(names[count], sizeof names[count], "%s", current);
        sizes[count++] = 0;
      }
      if (i < kMaxFiles) sizes[i] += kilobytes;
    }
  }
  fclose(smaps);
  printf("%s, resident by mapping:\n", who);
  for (int i = 0; i < count; ++i)
    if (sizes[i] > 256) printf("  %7ld kB  %s\n", sizes[i], names[i]);
  printf(
      "  %7ld kB  all %d mapped files\n  %7ld kB  [heap]\n  %7ld kB  other anonymous\n"
      "  %7ld kB  stacks\n",
      files, count, heap, anonymous, stacks);
  fflush(stdout);
}

/* A run of lifecycle cycles: the figures before the first cycle, after the first, after every
 * 100th and after the last, the resident memory by mapping after the 100th, and the growth
 * from the 100th to the last. */
typedef struct MemoryCycles {
  const char* who;
  int cycles;
  MemoryFigures at100;
} MemoryCycles;

static inline MemoryCycles StartMemoryCycles(const char* who, int cycles) {
  MemoryCycles run;
  run.who = who;
  run.cycles = cycles;
  run.at100.resident = run.at100.heapInUse = run.at100.heapHeld = 0;
  PrintMemoryFigures(who, 0, TakeMemoryFigures());
  return run;
}

/* Called after each cycle, numbered from 1. */
static inline void AfterMemoryCycle(MemoryCycles* run, int cycle) {
  if (cycle == 100) {
    run->at100 = TakeMemoryFigures();
    PrintResidentByMapping(run->who);
  }
  if (cycle == 1 || cycle % 100 == 0 || cycle == run->cycles)
    PrintMemoryFigures(run->who, cycle, TakeMemoryFigures());
}

static inline void EndMemoryCycles(const MemoryCycles* run) {
  if (run->cycles > 100) PrintMemoryGrowth(run->who, run->cycles, run->at100);
}
