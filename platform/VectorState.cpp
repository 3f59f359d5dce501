#include "platform/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace plat {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Compiled for AVX on its own; called only when the processor has it.
__attribute__((target("avx"), noinline)) void ZeroUpperHalves() { _mm256_zeroupper(); }

bool ProcessorHasAvx() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return has;
}

}  // namespace

void ClearUpperVectorState() {
  if (ProcessorHasAvx()) ZeroUpperHalves();
}

#else

void ClearUpperVectorState() {}

#endif

}  // namespace plat
