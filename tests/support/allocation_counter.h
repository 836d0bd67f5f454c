#pragma once
// Every test program counts heap allocations through a replaced global operator new, so a test can
// check that a warm path allocates nothing.
namespace rh::test {

long allocationCount();

}  // namespace rh::test
