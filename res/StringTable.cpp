/*
 * Maps a command's id to its two user-visible texts, a longer prompt and a short tooltip. Both are
 * kept in one string per command, split at the first newline. LoadString finds the combined
 * string, and PromptOf and TooltipOf each call it and cut out their own half. The table is
 * constant, so the lookups share no changing state and may be called in any order. An id without
 * an entry gives empty text, not an error.
 */
#include "res/StringTable.h"

#include "res/CommandIds.h"

namespace {

struct Entry {
    int id;
    // The prompt, optionally followed by a newline and the tooltip. Entries such as ID_STORE_A
    // have no newline and so no tooltip.
    const char* text;
};

// Order matters only if an id appears twice: the search stops at the first match, so a later entry
// would never be found.
constexpr Entry kStrings[] = {
    // The program's own commands.
    {ID_PIVOT, "Pivot the matrix on an element\nPivot"},
    {ID_ENTER_MATRIX, "Press to enter a new matrix\nEnter Matrix"},
    {ID_UNDO_OPERATION, "Undo the last computation\nUndo Matrix"},
    {ID_DETERMINANT, "Compute the determinant of the matrix\nDeterminant"},
    {ID_ADJOINT, "Compute the adjoint matrix\nAdjoint"},
    {ID_SCALAR_MULT, "Multiply the matrix by a scalar\nScalar Mult"},
    {ID_ADD_MATRICES, "Add the last two matrices\nAdd Matrices"},
    {ID_SUBTRACT_MATRICES, "Subtract the last two matrices\nSubtract Matrices"},
    {ID_MULTIPLY_MATRICES, "Multiply the last two matrices\nMultiply Matrices"},
    {ID_COMMUTE_MATRICES, "Commute the last two matrices\nCommute Matrices"},
    {ID_MEM_STO, "Press to store the current matrix\nStore"},
    {ID_MEM_A, "Matrix memory A\nMemory A"},
    {ID_MEM_B, "Matrix memory B\nMemory B"},
    {ID_MEM_C, "Matrix memory C\nMemory C"},
    {ID_MEM_D, "Matrix memory D\nMemory D"},
    {ID_MEM_RCL, "Press to recall a stored matrix\nRecall"},
    {ID_NUMPAD, "Press to input or edit matrix elements\nNumPad"},
    {ID_RREF, "Put into Reduced Row Echelon Form\nReduced Row Echelon Form"},
    {ID_DECIMALS, "Toggle to Decimals\nToggle Decimals"},
    {ID_TRANSPOSE, "Take the transpose of a matrix\nTranspose"},
    {ID_INTERCHANGE, "Interchange two rows\nInterchange Rows"},
    {ID_MULTIPLY_ROW, "Multiply a row by a scalar\nMult Row"},
    {ID_ADD_MULT_ROW, "Add a multiple of one row to another row\nAdd Mult of Row to Row"},
    {ID_INVERSE, "Compute the inverse matrix\nInverse"},
    {ID_STORE_A, "Store Matrix in Memory A"},
    {ID_STORE_B, "Store Matrix in Memory B"},
    {ID_STORE_C, "Store Matrix in Memory C"},
    {ID_STORE_D, "Store Matrix in Memory D"},
    {ID_RECALL_A, "Recall Matrix in Memory A"},
    {ID_RECALL_B, "Recall Matrix in Memory B"},
    {ID_RECALL_C, "Recall Matrix in Memory C"},
    {ID_RECALL_D, "Recall Matrix in Memory D"},
    {ID_OPS_BAR, "Show or hide Operations Bar\nToggle Operations Bar"},
    {ID_REVISE_MATRIX, "Press to revise the matrix size or style\nRevise Matrix"},
    {ID_PASTE_MATRIX, "Append the matrix held as text on the clipboard to the tape\nPaste Matrix"},
    {ID_COPY_MATRIX, "Copy the current matrix to the clipboard as text\nCopy Matrix"},
    {ID_COPY_MATRIX_LATEX,
     "Copy the current matrix to the clipboard as LaTeX\nCopy Matrix as LaTeX"},
    {ID_COPY_TAPE_LATEX,
     "Copy the whole tape to the clipboard as a LaTeX worked solution\nCopy Tape as LaTeX"},
    {ID_EXPORT_LATEX, "Write the tape to a LaTeX document\nExport as LaTeX"},
    {ID_REDO_OPERATION, "Redo the last computation undone\nRedo Matrix"},
    // The application's standard commands.
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPage Setup"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_SEND_MAIL, "Send the active document through electronic mail\nSend Mail"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_HELP_INDEX, "List Help topics\nHelp Topics"},
    {ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

} // namespace

// Scans the table from the start. The result points to a string literal, so it stays valid for the
// whole run and the caller must not free it.
const char* LoadString(int id) {
    for (const Entry& e : kStrings)
        if (e.id == id)
            return e.text;
    // Never null: PromptOf and TooltipOf build a std::string straight from this result, which a
    // null pointer would break.
    return "";
}

std::string PromptOf(int id) {
    const std::string text = LoadString(id);
    // Without a newline, find gives npos and substr then takes the whole text, so "Store Matrix in
    // Memory A" is returned uncut.
    return text.substr(0, text.find('\n'));
}

std::string TooltipOf(int id) {
    const std::string text = LoadString(id);
    const auto nl = text.find('\n');
    // The npos case needs its own branch: npos + 1 wraps to 0, and the whole prompt would come
    // back as the tooltip. For ID_PIVOT the newline is at index 30, so the tooltip "Pivot" starts
    // at 31.
    return nl == std::string::npos ? std::string() : text.substr(nl + 1);
}
