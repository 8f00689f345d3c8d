// Symbol visibility of the public API: the libraries build with hidden symbols and these
// marks export what programs may use. A static build needs no import on Windows.
#pragma once

#if defined(_WIN32)
#define MARDEL_SYMBOL_EXPORT __declspec(dllexport)
#define MARDEL_SYMBOL_IMPORT __declspec(dllimport)
#else
#define MARDEL_SYMBOL_EXPORT __attribute__((visibility("default")))
#define MARDEL_SYMBOL_IMPORT __attribute__((visibility("default")))
#endif

#if defined(MARDEL_SHARED_LIBRARIES) || !defined(_WIN32)
#if defined(MARDEL_BUILDING_PLATFORM)
#define MARDEL_PLATFORM_API MARDEL_SYMBOL_EXPORT
#else
#define MARDEL_PLATFORM_API MARDEL_SYMBOL_IMPORT
#endif
#if defined(MARDEL_BUILDING_BINDING)
#define MARDEL_BINDING_API MARDEL_SYMBOL_EXPORT
#else
#define MARDEL_BINDING_API MARDEL_SYMBOL_IMPORT
#endif
#if defined(MARDEL_BUILDING_CLASSES)
#define MARDEL_CLASSES_API MARDEL_SYMBOL_EXPORT
#else
#define MARDEL_CLASSES_API MARDEL_SYMBOL_IMPORT
#endif
#if defined(MARDEL_BUILDING_PLAYER)
#define MARDEL_PLAYER_API MARDEL_SYMBOL_EXPORT
#else
#define MARDEL_PLAYER_API MARDEL_SYMBOL_IMPORT
#endif
#else
#define MARDEL_PLATFORM_API
#define MARDEL_BINDING_API
#define MARDEL_CLASSES_API
#define MARDEL_PLAYER_API
#endif
