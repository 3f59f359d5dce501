// Clearing the upper halves of the wide vector registers, read back from the
// processor's own record of which register state is in use.
#include <gtest/gtest.h>

#include "platform/VectorState.h"

#if defined(__x86_64__)
#include <cpuid.h>

namespace {

// The processor reports which state components are in use (XGETBV with
// ECX = 1) when it has AVX and that form of XGETBV.
bool CanReadStateInUse() {
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx")) return false;
  unsigned a, b, c, d;
  if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d)) return false;
  return (a & (1u << 2)) != 0;
}

__attribute__((target("avx"), noinline)) void WriteWideRegister() {
  asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}

// Bit 2 of the in-use bitmap: the upper halves of the YMM registers.
__attribute__((noinline)) bool UpperHalvesInUse() {
  unsigned lo, hi;
  asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
  return (lo & (1u << 2)) != 0;
}

}  // namespace

TEST(VectorStateTest, ClearingLeavesTheUpperHalvesUnused) {
  if (!CanReadStateInUse()) GTEST_SKIP() << "the processor does not report its state in use";
  WriteWideRegister();
  const bool dirty = UpperHalvesInUse();
  plat::ClearUpperVectorState();
  const bool after = UpperHalvesInUse();
  EXPECT_TRUE(dirty);
  EXPECT_FALSE(after);
}

#endif
