// MARDEL_THREAD_SANITIZER in a ThreadSanitizer build, with the two annotations the player uses.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define MARDEL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MARDEL_THREAD_SANITIZER 1
#endif
#endif
#ifdef MARDEL_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif
