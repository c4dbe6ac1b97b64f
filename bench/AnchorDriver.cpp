// The side-by-side driver: times one workload on the shared inputs the way
// the anchor scripts time FLINT, PARI/GP, SymPy and Python, and writes the
// result in the data format so that the results can be compared byte for
// byte.
//
//   vorlen_anchor WORKLOAD OP SIZE DATA_DIR OUT_FILE
//
// Prints "vorlen WORKLOAD OP SIZE MEDIAN_SECONDS REPS INNER" (or "... n/a").
// ANCHOR_REPS (5), ANCHOR_BUDGET (20 s) and ANCHOR_MIN_TIME (0.05 s) as for
// the other tools: batches double until one lasts ANCHOR_MIN_TIME, then
// repeat until there are ANCHOR_REPS of them or the budget is spent.
#include "BenchData.h"

#include "core/arith/Fraction.h"
#include "core/matrix/FractionMatrix.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double EnvNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

struct Timing {
    double median = 0;
    int reps = 0;
    long inner = 1;
};

Timing Time(const std::function<void()>& op) {
    const int reps = std::clamp(static_cast<int>(EnvNumber("ANCHOR_REPS", 5)), 1, 64);
    const double budget = EnvNumber("ANCHOR_BUDGET", 20),
                 minTime = EnvNumber("ANCHOR_MIN_TIME", 0.05);
    auto batch = [&op](long inner) {
        const double t0 = Now();
        for (long k = 0; k < inner; ++k)
            op();
        return Now() - t0;
    };
    const double start = Now();
    Timing t;
    double first = 0;
    while ((first = batch(t.inner)) < minTime && t.inner < (1L << 20))
        t.inner *= 2;
    std::vector<double> times{first / static_cast<double>(t.inner)};
    while (static_cast<int>(times.size()) < reps && Now() - start < budget)
        times.push_back(batch(t.inner) / static_cast<double>(t.inner));
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    t.median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    t.reps = static_cast<int>(n);
    return t;
}

void WriteMatrix(std::FILE* f, const FractionMatrix& m) {
    for (int i = 1; i <= m.Rows(); ++i)
        for (int j = 1; j <= m.Cols(); ++j)
            std::fprintf(f, "%s%c", m.At(i, j).ToText().c_str(), j < m.Cols() ? ' ' : '\n');
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s WORKLOAD OP SIZE DATA_DIR [OUT_FILE]\n", argv[0]);
        return 2;
    }
    const std::string w = argv[1], op = argv[2], size = argv[3], data = argv[4];
    const std::string out = argc > 5 ? argv[5] : "-";
    auto path = [&data, &size](const std::string& stem) {
        return data + "/" + stem + "_" + size + ".txt";
    };

    FractionMatrix a, b, result;
    Fraction scalar;
    BigInt x, y, z;
    int kind = 0; // what to write: 0 the matrix result, 1 the scalar, 2 the integer z
    std::function<void()> fn;
    const bool square = w == "int" || w == "frac" || w == "sing" || w == "zero";
    if ((square || w == "intaug") && (op == "det" || op == "inv" || op == "rref" || op == "adj")) {
        a = ReadMatrixFile(path(w));
        if (op == "det") {
            fn = [&] { scalar = a.Determinant(); };
            kind = 1;
        } else if (op == "inv") {
            fn = [&] {
                result = a;
                result.Invert();
            };
        } else if (op == "rref") {
            fn = [&] {
                result = a;
                result.ReduceRowEchelon();
            };
        } else {
            fn = [&] {
                result = a;
                result.Adjoint([] { return true; });
            };
        }
    } else if (w == "matmul" && op == "mul") {
        a = ReadMatrixFile(path("matmulA"));
        b = ReadMatrixFile(path("matmulB"));
        fn = [&] { result = *Product(a, b); };
    } else if (w == "bigint" && (op == "mul" || op == "gcd")) {
        std::ifstream in(path("bigint"));
        std::string s, t;
        std::getline(in, s);
        std::getline(in, t);
        x = BigInt(s);
        y = BigInt(t);
        if (op == "mul")
            fn = [&] { z = Multiply(x, y); };
        else
            fn = [&] { z = Gcd(x, y); };
        kind = 2;
    } else if (w == "harmonic" && op == "sum") {
        const int m = std::atoi(size.c_str());
        fn = [&scalar, m] {
            Fraction h;
            for (int k = 1; k <= m; ++k)
                h = Add(h, Fraction(BigInt(1), BigInt(k)));
            scalar = h;
        };
        kind = 1;
    } else {
        std::printf("vorlen %s %s %s n/a\n", w.c_str(), op.c_str(), size.c_str());
        return 0;
    }

    const Timing t = Time(fn);
    std::printf("vorlen %s %s %s %.6g %d %ld\n", w.c_str(), op.c_str(), size.c_str(), t.median,
                t.reps, t.inner);
    std::fflush(stdout);
    if (out != "-") {
        std::FILE* f = std::fopen(out.c_str(), "w");
        if (!f) {
            std::perror(out.c_str());
            return 2;
        }
        if (kind == 0)
            WriteMatrix(f, result);
        else if (kind == 1)
            std::fprintf(f, "%s\n", scalar.ToText().c_str());
        else
            std::fprintf(f, "%s\n", z.ToText().c_str());
        std::fclose(f);
    }
    return 0;
}
