/*
 * Probes the processor once, then holds the level in one process-wide atomic that kernels load and
 * tests exchange. The environment request and SetLevelInForce are both capped by std::min, so the
 * enumerators must stay in rising order. Relaxed access is enough, since no other data is
 * published through the level.
 */
#include "core/arith/VectorLevel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <utility>

namespace vector_level {

namespace {

constexpr std::array<std::pair<std::string_view, VectorLevel>, 3> kNames{{
    {"plain", VectorLevel::Plain},
    {"avx2", VectorLevel::Avx2},
    {"avx512", VectorLevel::Avx512},
}};

VectorLevel ProbeProcessor() {
#ifdef VORLEN_X86_VECTORS
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    // AVX-512F counts only on top of AVX2 and FMA, so a processor without FMA gets Plain.
    if (avx2 && __builtin_cpu_supports("avx512f"))
        return VectorLevel::Avx512;
    if (avx2)
        return VectorLevel::Avx2;
#endif
    return VectorLevel::Plain;
}

// Set from the environment on first use, so that the variable is read once.
std::atomic<VectorLevel>& InForce() {
    static std::atomic<VectorLevel> level{
        LevelFromRequest(std::getenv("VORLEN_VECTOR"), ProcessorLevel())};
    return level;
}

} // namespace

std::string_view LevelName(VectorLevel level) {
    for (const auto& [name, named] : kNames)
        if (named == level)
            return name;
    return "plain";
}

VectorLevel ProcessorLevel() {
    static const VectorLevel level = ProbeProcessor();
    return level;
}

VectorLevel LevelFromRequest(const char* request, VectorLevel processor) {
    if (request == nullptr)
        return processor;
    // On an Avx2 processor "avx512" gives min(Avx512, Avx2) = Avx2; "AVX2" matches no name, as the
    // comparison is case-sensitive.
    for (const auto& [name, named] : kNames)
        if (name == request)
            return std::min(named, processor);
    return processor;
}

VectorLevel LevelInForce() {
    return InForce().load(std::memory_order_relaxed);
}

VectorLevel SetLevelInForce(VectorLevel level) {
    return InForce().exchange(std::min(level, ProcessorLevel()), std::memory_order_relaxed);
}

} // namespace vector_level
