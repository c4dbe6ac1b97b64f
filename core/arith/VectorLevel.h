// Which vector units the arithmetic kernels use. The kernels that have
// vector copies (the schoolbook product's row loop, the modular row update)
// ask for the level in force each time they run: the processor's own level,
// lowered by the environment variable VORLEN_VECTOR when the program starts
// and, in tests, for a scope by ScopedVectorLevel. No setting can raise the
// level above what the processor has, so no path can run an instruction the
// processor lacks.
#pragma once

#include <string_view>

// The x86-64 copies exist only where the compiler targets x86-64: other
// processors compile no x86 instructions and probe no processor features.
#if defined(__x86_64__)
#define VORLEN_X86_VECTORS 1
#endif

namespace vector_level {

// Ordered: each level has every unit of the ones before it. Avx2 is AVX2
// with FMA; Avx512 is AVX-512F on top of them.
enum class VectorLevel { Plain, Avx2, Avx512 };

// "plain", "avx2" or "avx512".
std::string_view LevelName(VectorLevel level);

// What the processor running the program has; always Plain off x86-64.
VectorLevel ProcessorLevel();

// The level a VORLEN_VECTOR value asks for on a processor of the given
// level: the named level when it is at most the processor's, else the
// processor's. A missing (null), empty or unknown value leaves the
// processor's level.
VectorLevel LevelFromRequest(const char* request, VectorLevel processor);

// The level the kernels use now. Read by any thread.
VectorLevel LevelInForce();

// Puts a level in force, lowered to the processor's, and returns the level
// it replaces. For tests, which compare the paths on one machine.
VectorLevel SetLevelInForce(VectorLevel level);

// Puts a level in force for its own lifetime and then the one before back.
class ScopedVectorLevel {
public:
    explicit ScopedVectorLevel(VectorLevel level) : m_previous(SetLevelInForce(level)) {}
    ~ScopedVectorLevel() { SetLevelInForce(m_previous); }
    ScopedVectorLevel(const ScopedVectorLevel&) = delete;
    ScopedVectorLevel& operator=(const ScopedVectorLevel&) = delete;

private:
    VectorLevel m_previous;
};

// The copy of a kernel for the level in force, of the three copies
// NamePlain, NameAvx2 and NameAvx512 (functions or tables of functions) that
// x86-64 builds define; elsewhere only NamePlain exists and is the one.
template <class T> T* CopyInForce(T* plain, [[maybe_unused]] T* avx2, [[maybe_unused]] T* avx512) {
#ifdef VORLEN_X86_VECTORS
    switch (LevelInForce()) {
    case VectorLevel::Avx512:
        return avx512;
    case VectorLevel::Avx2:
        return avx2;
    case VectorLevel::Plain:
        break;
    }
#endif
    return plain;
}

} // namespace vector_level

#ifdef VORLEN_X86_VECTORS
#define VORLEN_COPY_IN_FORCE(name)                                                                 \
    (*::vector_level::CopyInForce(&name##Plain, &name##Avx2, &name##Avx512))
#else
#define VORLEN_COPY_IN_FORCE(name) (name##Plain)
#endif
