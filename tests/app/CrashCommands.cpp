/*
 * Turns one-line text commands into calls on a document, makes random lists of such commands from
 * a seed, and writes a document's state as one string. The list maker and the runner share a
 * grammar only by convention, so a changed command word or argument order must be changed in both.
 * Both forms of the state text end in the same formatting code, so states gathered in different
 * ways can be compared as plain strings.
 */
#include "app/CrashCommands.h"

#include "model/VorlenDoc.h"
#include "support/MatrixText.h"

#include <algorithm>
#include <sstream>

bool RunCrashCommand(CVorlenDoc& doc, const std::string& line) {
    std::istringstream in(line);
    std::string name;
    in >> name;
    if (name == "paste") {
        std::string rows;
        std::getline(in, rows);
        std::replace(rows.begin(), rows.end(), ';', '\n');
        return doc.PasteMatrix(rows);
    }
    int a = 0, b = 0;
    std::string scalar;
    // A missing or malformed argument makes its branch fail, and since no later name matches, the
    // line ends in false. True means only that the line was parsed and the call made; row and
    // memory numbers are passed on unchecked.
    if (name == "swap" && in >> a >> b)
        doc.OnInterchange(a, b);
    else if (name == "mul" && in >> a >> scalar)
        doc.OnMultiplyRow(a, scalar);
    else if (name == "add" && in >> a >> scalar >> b)
        doc.OnAddMultRow(a, scalar, b);
    else if (name == "store" && in >> a)
        doc.OnStoreMatrix(a);
    else if (name == "recall" && in >> a)
        doc.OnRecallMatrix(a);
    else
        return false;
    return true;
}

std::vector<std::string> MakeCrashCommands(unsigned seed, int count) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int low, int high) { return std::uniform_int_distribution(low, high)(rng); };
    std::vector<std::string> commands;
    std::string paste = "paste";
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            paste += " " + std::to_string(pick(-9, 9));
        if (r < 2)
            paste += ";";
    }
    commands.push_back(paste);
    bool stored = false;
    // Counts commands, not passes, because a recall drawn before any store adds nothing. The paste
    // is there even when count is 0.
    while (static_cast<int>(commands.size()) < count) {
        const int a = pick(1, 3);
        // Gives 1 to 2, 2 to 3 and 3 to 1, so the two rows always differ.
        const int b = a % 3 + 1; // another row
        // Something like "4" or "4/3", never zero, so no row is multiplied by 0.
        const std::string s = std::to_string(pick(2, 5)) + (pick(0, 1) ? "" : "/3");
        switch (pick(0, 4)) {
        case 0:
            commands.push_back("swap " + std::to_string(a) + " " + std::to_string(b));
            break;
        case 1:
            commands.push_back("mul " + std::to_string(a) + " " + s);
            break;
        case 2:
            commands.push_back("add " + std::to_string(a) + " -" + s + " " + std::to_string(b));
            break;
        case 3:
            commands.push_back("store " + std::to_string(pick(1, 4)));
            stored = true;
            break;
        default:
            if (stored)
                commands.push_back("recall " + std::to_string(pick(1, 4)));
            break;
        }
    }
    return commands;
}

// Two matrices A and B with memories empty and C give "[A][B] memories [] [C]". An empty memory
// keeps its brackets, so the same matrix in another slot gives another text.
std::string StateText(const std::vector<std::string>& tape,
                      const std::vector<std::string>& memories) {
    std::string text;
    for (const std::string& m : tape)
        text += "[" + m + "]";
    text += " memories";
    for (const std::string& m : memories)
        text += " [" + m + "]";
    return text;
}

std::string StateText(const CVorlenDoc& doc) {
    std::vector<std::string> tape;
    for (const ElemMatrix& m : doc.m_matrices)
        tape.push_back(test_support::TextOf(m));
    std::vector<std::string> memories;
    // Starts at 1 because the commands number memories from 1; slot 0 is left out of the
    // comparison.
    for (int k = 1; k < kMemorySlots; ++k) {
        const auto& slot = doc.m_memories[static_cast<std::size_t>(k)];
        memories.push_back(slot ? test_support::TextOf(*slot) : "");
    }
    return StateText(tape, memories);
}
