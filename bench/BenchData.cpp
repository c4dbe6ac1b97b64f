/*
 * Reads text files as lines or as a matrix of exact fractions; every read goes through ReadLines,
 * which ends the process with status 2 if the file won't open.
 */
#include "BenchData.h"

#include "core/arith/NumberText.h"
#include "core/matrix/FractionMatrix.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read benchmark input %s\n", path.c_str());
        std::exit(2);
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline removes only the '\n'; a CRLF file's '\r' would stay in lines that callers parse
        // whole as one number.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::vector<std::string> ReadBenchLines(const std::string& name) {
    return ReadLines(std::string(VORLEN_BENCH_DATA) + "/" + name);
}

FractionMatrix ReadBenchMatrix(const std::string& name) {
    return ReadMatrixFile(std::string(VORLEN_BENCH_DATA) + "/" + name);
}

FractionMatrix ReadMatrixFile(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : ReadLines(path)) {
        std::istringstream in(line);
        std::vector<std::string> row;
        for (std::string entry; in >> entry;)
            row.push_back(entry);
        // Blank lines add no row.
        if (!row.empty())
            rows.push_back(std::move(row));
    }
    // The first row sets the width: later rows lose entries beyond it, and shorter ones leave
    // their last elements unset.
    const int n = static_cast<int>(rows.size()),
              m = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    FractionMatrix matrix(n, m);
    // Matrix indices start at 1, so rows[0][0] becomes element (1, 1).
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m && j < static_cast<int>(rows[i].size()); ++j)
            matrix.Set(i + 1, j + 1, ParseFraction(rows[i][j]));
    return matrix;
}
