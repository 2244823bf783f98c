#include "AudioThreadProbe.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>

// Per thread, and trivially initialised, so that reading them inside malloc
// allocates nothing.
static thread_local int activeProbes = 0;
static thread_local std::size_t allocationCount = 0;
static thread_local std::size_t lockCount = 0;

static void noteAllocation() noexcept
{
    if (activeProbes > 0)
        ++allocationCount;
}

// GCC says which sanitizer a build has with these macros; clang (before 15)
// only through __has_feature.
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define VELMORA_SANITIZER_OWNS_MALLOC 1
#elif defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define VELMORA_SANITIZER_OWNS_MALLOC 1
 #endif
#endif

#if defined (__SANITIZE_THREAD__)
 #define VELMORA_SANITIZER_OWNS_MUTEXES 1
#elif defined (__has_feature)
 #if __has_feature (thread_sanitizer)
  #define VELMORA_SANITIZER_OWNS_MUTEXES 1
 #endif
#endif

#if defined (VELMORA_SANITIZER_OWNS_MALLOC)
 // The sanitizer owns malloc: it reports every allocation through its hook
 // (an entry point of the sanitizer runtimes).
 extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                           void (*) (const volatile void*));

 static void mallocHook (const volatile void*, std::size_t)    { noteAllocation(); }
 static void freeHook (const volatile void*)                   {}

 [[maybe_unused]] static const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (mallocHook, freeHook);
#else
 // glibc's own entry points, under names no one else defines.
 extern "C" void* __libc_malloc (std::size_t);
 extern "C" void* __libc_calloc (std::size_t, std::size_t);
 extern "C" void* __libc_realloc (void*, std::size_t);

 // Replacing these in the test executable replaces them for every module it
 // loads (operator new ends in malloc).
 extern "C" void* malloc (std::size_t size)                      { noteAllocation(); return __libc_malloc (size); }
 extern "C" void* calloc (std::size_t count, std::size_t size)   { noteAllocation(); return __libc_calloc (count, size); }
 extern "C" void* realloc (void* p, std::size_t size)            { noteAllocation(); return __libc_realloc (p, size); }
#endif

#if defined (VELMORA_SANITIZER_OWNS_MUTEXES)
 static constexpr bool canWatchLocks = false;
#else
 static constexpr bool canWatchLocks = true;

 using MutexFunction = int (*) (pthread_mutex_t*);

 // Looked up on first use without a guarded static, whose guard could itself
 // want a mutex.
 static MutexFunction nextMutexFunction (std::atomic<MutexFunction>& cache, const char* name) noexcept
 {
     auto function = cache.load (std::memory_order_acquire);

     if (function == nullptr)
     {
         function = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, name));
         cache.store (function, std::memory_order_release);
     }

     return function;
 }

 static std::atomic<MutexFunction> nextLock { nullptr }, nextTryLock { nullptr };

 extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
 {
     if (activeProbes > 0)
         ++lockCount;

     return nextMutexFunction (nextLock, "pthread_mutex_lock") (mutex);
 }

 extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
 {
     if (activeProbes > 0)
         ++lockCount;

     return nextMutexFunction (nextTryLock, "pthread_mutex_trylock") (mutex);
 }
#endif

namespace velmora::test
{

AudioThreadProbe::AudioThreadProbe() noexcept
    : allocationsAtStart (allocationCount),
      locksAtStart (lockCount)
{
    ++activeProbes;
}

AudioThreadProbe::~AudioThreadProbe()
{
    --activeProbes;
}

std::size_t AudioThreadProbe::allocations() const noexcept
{
    return allocationCount - allocationsAtStart;
}

std::size_t AudioThreadProbe::locks() const noexcept
{
    return lockCount - locksAtStart;
}

bool AudioThreadProbe::watchesLocks() noexcept
{
    return canWatchLocks;
}

} // namespace velmora::test
