#pragma once
// Heap bytes held by the code under test: the most held at once since the meter was made, above
// what was held then. A plain build counts through a replaced global operator new; sanitizer
// builds replace operator new themselves, so there the sanitizer's allocation hooks count (malloc
// too). One meter at a time; other threads' allocations while it runs count as well.

#include <cstddef>

namespace kit_test {

class AllocationMeter {
public:
    AllocationMeter();
    std::size_t peak() const;
    // False when this build has no way to count (a meter then reads 0).
    static bool available();

private:
    long long m_start;
};

} // namespace kit_test
