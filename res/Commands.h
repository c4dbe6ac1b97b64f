// The command table: every command of the program in one row — where its
// menu item sits, its text and shortcuts, its status prompt and tooltip,
// its toolbar image and Operations Bar button, when it is available and
// which part of the program runs it. The main window builds its menus,
// accelerators, toolbar, Operations Bar, prompts and dispatch from these
// rows; nothing else lists commands.
//
// Adding a command: give it a number in CommandIds.h, one row below, and a
// case in the OnCommand of the part that runs it (its `handler`).
#pragma once

#include "res/CommandIds.h"

#include <array>
#include <string_view>

// The menus of the menu bar, in the order the bar shows them; Store and
// Recall are submenus of Other Operations.
enum class Menu { None, File, Edit, View, Matrix, Rows, Steps, Binary, Other, Store, Recall, Help };

struct MenuSpec {
    Menu menu;
    const char* title;
    Menu parent; // Menu::None for a menu of the bar itself
};

// Submenus come after their parent and are placed in it as they are
// created: before any item of the parent's own.
inline constexpr std::array<MenuSpec, 11> kMenus{{
    {Menu::File, "&File", Menu::None},
    {Menu::Edit, "&Edit", Menu::None},
    {Menu::View, "&View", Menu::None},
    {Menu::Matrix, "&Matrix Operations", Menu::None},
    {Menu::Rows, "&Row Operations", Menu::None},
    {Menu::Steps, "&Steps", Menu::None},
    {Menu::Binary, "&Binary Operations", Menu::None},
    {Menu::Other, "&Other Operations", Menu::None},
    {Menu::Store, "&Store Matrix", Menu::Other},
    {Menu::Recall, "&Recall Matrix", Menu::Other},
    {Menu::Help, "&Help", Menu::None},
}};

// When a command can be chosen. No command can while a computation runs.
enum class Rule {
    Always,
    // The view's operations switch (off with no matrix, while a matrix is
    // entered or edited, while decimals show).
    Operations,
    // Always available, but its button's picture follows the operations
    // switch (the Decimals toggle).
    AlwaysPictureFollowsOperations,
    // No new matrix is being entered and no element edited.
    NotEnteringOrEditing,
    // An element is being edited (Cut, Copy, Paste of number text).
    Editing,
    // The view's rules for the text and LaTeX transfers and for Redo.
    CanPasteMatrix,
    CanCopyMatrix,
    CanRedo,
};

// The rule a button's picture follows: the Decimals toggle is always
// available, but its picture shows the operations switch.
constexpr Rule PictureRule(Rule rule) {
    return rule == Rule::AlwaysPictureFollowsOperations ? Rule::Operations : rule;
}

// Which part of the program runs the command.
enum class Handler {
    View,     // CVorlenView::OnCommand
    Document, // CVorlenDoc::OnCommand
    Operand,  // RunOperandCommand: asks for the operands, then the document
    Frame,    // CMainFrame's file, help and exit commands
    // Menu items that are not commands of their own: a bar's show/hide
    // toggle, and the place of the recent-file list.
    BarToggle,
    RecentFiles,
};

// A picture button of the Operations Bar: its number (1 to 25: the order the
// bar creates them), its place in dialog units, its picture sheet.
struct OpsButton {
    int number = 0; // 0: no button
    int x = 0, y = 0;
    const char* sheet = nullptr;
};

// An image of the toolbar strip (1 to 9, left to right; 0: none), with a
// separator before it or not.
struct ToolButton {
    int image = 0;
    bool separatorBefore = false;
};

struct CommandSpec {
    int id;
    Menu menu = Menu::None;
    bool separatorBefore = false; // a separator goes before the item (and with it)
    const char* text = "";        // the menu item's text, or the action's name
    std::array<const char*, 2> keys{};
    const char* prompt = "";  // the status-bar prompt
    const char* tooltip = ""; // the tooltip
    ToolButton tool{};
    OpsButton button{};
    Rule rule = Rule::Always;
    Handler handler = Handler::View;
    // The item is shown only where the desktop has a mail program.
    bool needsMailProgram = false;
    // The item is a setting that is on or off: checked while it is on.
    bool checkable = false;
    // The command works out an answer a student is meant to find by hand:
    // it is unavailable while the Practice setting is on.
    bool givesAnswer = false;
};

// In menu order within each menu; the rows without a menu last.
inline constexpr CommandSpec kCommands[] = {
    // -- File
    {.id = ID_FILE_NEW,
     .menu = Menu::File,
     .text = "&New",
     .keys = {"Ctrl+N"},
     .prompt = "Create a new document",
     .tooltip = "New",
     .tool = {1},
     .handler = Handler::Frame},
    {.id = ID_FILE_OPEN,
     .menu = Menu::File,
     .text = "&Open...",
     .keys = {"Ctrl+O"},
     .prompt = "Open an existing document",
     .tooltip = "Open",
     .tool = {2},
     .handler = Handler::Frame},
    {.id = ID_FILE_SAVE,
     .menu = Menu::File,
     .text = "&Save",
     .keys = {"Ctrl+S"},
     .prompt = "Save the active document",
     .tooltip = "Save",
     .tool = {3},
     .handler = Handler::Frame},
    {.id = ID_FILE_SAVE_AS,
     .menu = Menu::File,
     .text = "Save &As...",
     .prompt = "Save the active document with a new name",
     .tooltip = "Save As",
     .handler = Handler::Frame},
    {.id = ID_EXPORT_LATEX,
     .menu = Menu::File,
     .text = "Export as &LaTeX...",
     .prompt = "Write the tape to a LaTeX document",
     .tooltip = "Export as LaTeX",
     .rule = Rule::CanCopyMatrix},
    {.id = ID_FILE_PRINT,
     .menu = Menu::File,
     .separatorBefore = true,
     .text = "&Print...",
     .keys = {"Ctrl+P"},
     .prompt = "Print the active document",
     .tooltip = "Print",
     .tool = {7, true}},
    {.id = ID_FILE_PRINT_PREVIEW,
     .menu = Menu::File,
     .text = "Print Pre&view",
     .prompt = "Display full pages",
     .tooltip = "Print Preview"},
    {.id = ID_FILE_PRINT_SETUP,
     .menu = Menu::File,
     .text = "P&rint Setup...",
     .prompt = "Change the printer and printing options",
     .tooltip = "Page Setup"},
    {.id = ID_FILE_SEND_MAIL,
     .menu = Menu::File,
     .separatorBefore = true,
     .text = "Sen&d...",
     .prompt = "Send the active document through electronic mail",
     .tooltip = "Send Mail",
     .handler = Handler::Frame,
     .needsMailProgram = true},
    // The greyed place of the recent-file list; the files' own items carry
    // this prompt too.
    {.id = ID_FILE_MRU_FILE1,
     .menu = Menu::File,
     .separatorBefore = true,
     .text = "Recent File",
     .prompt = "Open this document",
     .handler = Handler::RecentFiles},
    {.id = ID_APP_EXIT,
     .menu = Menu::File,
     .separatorBefore = true,
     .text = "E&xit",
     .prompt = "Quit the application; prompts to save documents",
     .tooltip = "Exit",
     .handler = Handler::Frame},

    // -- Edit
    {.id = ID_ENTER_MATRIX,
     .menu = Menu::Edit,
     .text = "&Enter Matrix",
     .keys = {"Ctrl+E"},
     .prompt = "Press to enter a new matrix",
     .tooltip = "Enter Matrix",
     .button = {5, 6, 222, "ops_enter.png"},
     .rule = Rule::NotEnteringOrEditing},
    {.id = ID_REVISE_MATRIX,
     .menu = Menu::Edit,
     .text = "&Revise Matrix",
     .keys = {"Ctrl+R"},
     .prompt = "Press to revise the matrix size or style",
     .tooltip = "Revise Matrix",
     .button = {6, 6, 198, "ops_revise.png"},
     .rule = Rule::Operations},
    {.id = ID_UNDO_OPERATION,
     .menu = Menu::Edit,
     .text = "&Undo Operation",
     .keys = {"Ctrl+Z"},
     .prompt = "Undo the last computation",
     .tooltip = "Undo Matrix",
     .button = {8, 54, 222, "ops_undo.png"},
     .rule = Rule::Operations},
    {.id = ID_REDO_OPERATION,
     .menu = Menu::Edit,
     .text = "Re&do Operation",
     .keys = {"Ctrl+Y", "Ctrl+Shift+Z"},
     .prompt = "Redo the last computation undone",
     .tooltip = "Redo Matrix",
     .rule = Rule::CanRedo},
    {.id = ID_EDIT_CUT,
     .menu = Menu::Edit,
     .separatorBefore = true,
     .text = "Cu&t",
     .keys = {"Ctrl+X", "Shift+Del"},
     .prompt = "Cut the selection and put it on the Clipboard",
     .tooltip = "Cut",
     .tool = {4, true},
     .rule = Rule::Editing},
    {.id = ID_EDIT_COPY,
     .menu = Menu::Edit,
     .text = "&Copy",
     .keys = {"Ctrl+C", "Ctrl+Ins"},
     .prompt = "Copy the selection and put it on the Clipboard",
     .tooltip = "Copy",
     .tool = {5},
     .rule = Rule::Editing},
    {.id = ID_EDIT_PASTE,
     .menu = Menu::Edit,
     .text = "&Paste",
     .keys = {"Ctrl+V", "Shift+Ins"},
     .prompt = "Insert Clipboard contents",
     .tooltip = "Paste",
     .tool = {6},
     .rule = Rule::Editing},
    {.id = ID_COPY_MATRIX,
     .menu = Menu::Edit,
     .separatorBefore = true,
     .text = "Copy &Matrix",
     .keys = {"Ctrl+Shift+C"},
     .prompt = "Copy the current matrix to the clipboard as text",
     .tooltip = "Copy Matrix",
     .rule = Rule::CanCopyMatrix},
    {.id = ID_PASTE_MATRIX,
     .menu = Menu::Edit,
     .text = "Paste Matri&x",
     .keys = {"Ctrl+Shift+V"},
     .prompt = "Append the matrix held as text on the clipboard to the tape",
     .tooltip = "Paste Matrix",
     .rule = Rule::CanPasteMatrix},
    {.id = ID_COPY_MATRIX_LATEX,
     .menu = Menu::Edit,
     .text = "Copy Matrix as &LaTeX",
     .prompt = "Copy the current matrix to the clipboard as LaTeX",
     .tooltip = "Copy Matrix as LaTeX",
     .rule = Rule::CanCopyMatrix},
    {.id = ID_COPY_TAPE_LATEX,
     .menu = Menu::Edit,
     .text = "Copy Tape &as LaTeX",
     .prompt = "Copy the whole tape to the clipboard as a LaTeX worked solution",
     .tooltip = "Copy Tape as LaTeX",
     .rule = Rule::CanCopyMatrix},
    {.id = ID_DUPLICATE_MATRIX,
     .menu = Menu::Edit,
     .separatorBefore = true,
     .text = "Dupl&icate Matrix",
     .keys = {"Ctrl+D"},
     .prompt = "Append a copy of the current matrix without labels, to edit into the next step",
     .tooltip = "Duplicate Matrix",
     .rule = Rule::Operations,
     .handler = Handler::Document},

    // -- View: the bars' show/hide toggles
    {.id = ID_VIEW_TOOLBAR,
     .menu = Menu::View,
     .text = "&Toolbar",
     .prompt = "Show or hide the toolbar",
     .tooltip = "Toggle ToolBar",
     .handler = Handler::BarToggle},
    {.id = ID_VIEW_STATUS_BAR,
     .menu = Menu::View,
     .text = "&Status Bar",
     .prompt = "Show or hide the status bar",
     .tooltip = "Toggle StatusBar",
     .handler = Handler::BarToggle},
    {.id = ID_OPS_BAR,
     .menu = Menu::View,
     .text = "&Operations Bar",
     .prompt = "Show or hide Operations Bar",
     .tooltip = "Toggle Operations Bar",
     .handler = Handler::BarToggle},
    // -- View: the Practice setting
    {.id = ID_PRACTICE,
     .menu = Menu::View,
     .separatorBefore = true,
     .text = "&Practice",
     .prompt = "Turn off the commands that give answers away, for practice by hand",
     .tooltip = "Practice",
     .handler = Handler::Frame,
     .checkable = true},
    // -- View: the tape's palette
    {.id = ID_HIGH_CONTRAST,
     .menu = Menu::View,
     .separatorBefore = true,
     .text = "&High Contrast",
     .prompt = "Draw the tape in high-contrast colours",
     .tooltip = "High Contrast",
     .handler = Handler::Frame,
     .checkable = true},
    // -- View: the tape's zoom, and the keyboard's way about it
    {.id = ID_ZOOM_IN,
     .menu = Menu::View,
     .separatorBefore = true,
     .text = "&Zoom In",
     .keys = {"Ctrl++", "Ctrl+="},
     .prompt = "Show the tape larger",
     .tooltip = "Zoom In"},
    {.id = ID_ZOOM_OUT,
     .menu = Menu::View,
     .text = "Zoom O&ut",
     .keys = {"Ctrl+-"},
     .prompt = "Show the tape smaller",
     .tooltip = "Zoom Out"},
    {.id = ID_ACTUAL_SIZE,
     .menu = Menu::View,
     .text = "&Actual Size",
     .keys = {"Ctrl+0"},
     .prompt = "Show the tape at its actual size",
     .tooltip = "Actual Size"},
    {.id = ID_FIT_WIDTH,
     .menu = Menu::View,
     .text = "&Fit Width",
     .prompt = "Zoom the tape so that its widest matrix fits the width of the window",
     .tooltip = "Fit Width"},
    {.id = ID_PREVIOUS_MATRIX,
     .menu = Menu::View,
     .separatorBefore = true,
     .text = "Pre&vious Matrix",
     .keys = {"Alt+Up"},
     .prompt = "Select the matrix above on the tape",
     .tooltip = "Previous Matrix",
     .rule = Rule::NotEnteringOrEditing},
    {.id = ID_NEXT_MATRIX,
     .menu = Menu::View,
     .text = "&Next Matrix",
     .keys = {"Alt+Down"},
     .prompt = "Select the matrix below on the tape",
     .tooltip = "Next Matrix",
     .rule = Rule::NotEnteringOrEditing},
    {.id = ID_EDIT_SELECTED_MATRIX,
     .menu = Menu::View,
     .text = "&Edit Selected Matrix",
     .keys = {"F2"},
     .prompt = "Edit the selected matrix in place, from its first element (also Enter)",
     .tooltip = "Edit Selected Matrix",
     .rule = Rule::Operations},

    // -- Matrix Operations
    {.id = ID_TRANSPOSE,
     .menu = Menu::Matrix,
     .text = "&Transpose",
     .prompt = "Take the transpose of a matrix",
     .tooltip = "Transpose",
     .button = {7, 10, 10, "ops_transpose.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document},
    {.id = ID_INVERSE,
     .menu = Menu::Matrix,
     .text = "&Inverse",
     .prompt = "Compute the inverse matrix",
     .tooltip = "Inverse",
     .button = {9, 10, 30, "ops_inverse.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_ADJOINT,
     .menu = Menu::Matrix,
     .text = "&Adjoint",
     .prompt = "Compute the adjoint matrix",
     .tooltip = "Adjoint",
     .button = {12, 10, 50, "ops_adjoint.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_DETERMINANT,
     .menu = Menu::Matrix,
     .text = "&Determinant",
     .prompt = "Compute the determinant of the matrix",
     .tooltip = "Determinant",
     .button = {13, 10, 70, "ops_determinant.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_SCALAR_MULT,
     .menu = Menu::Matrix,
     .text = "&Scalar Mult.",
     .prompt = "Multiply the matrix by a scalar",
     .tooltip = "Scalar Mult",
     .button = {11, 10, 90, "ops_scalar.png"},
     .rule = Rule::Operations,
     .handler = Handler::Operand},
    {.id = ID_RREF,
     .menu = Menu::Matrix,
     .text = "&RREF",
     .prompt = "Put into Reduced Row Echelon Form",
     .tooltip = "Reduced Row Echelon Form",
     .button = {10, 10, 110, "ops_rref.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    // The one command without a prompt of its own.
    {.id = ID_UPPER_TRIANGULAR,
     .menu = Menu::Matrix,
     .text = "&Upper Triangular",
     .handler = Handler::Document,
     .givesAnswer = true},

    // -- Row Operations
    {.id = ID_INTERCHANGE,
     .menu = Menu::Rows,
     .text = "&Interchange",
     .prompt = "Interchange two rows",
     .tooltip = "Interchange Rows",
     .button = {3, 10, 140, "ops_interchange.png"},
     .rule = Rule::Operations,
     .handler = Handler::Operand},
    {.id = ID_MULTIPLY_ROW,
     .menu = Menu::Rows,
     .text = "&Multiply Row",
     .prompt = "Multiply a row by a scalar",
     .tooltip = "Mult Row",
     .button = {2, 35, 140, "ops_mult_row.png"},
     .rule = Rule::Operations,
     .handler = Handler::Operand},
    {.id = ID_ADD_MULT_ROW,
     .menu = Menu::Rows,
     .text = "&Add Mult Row",
     .prompt = "Add a multiple of one row to another row",
     .tooltip = "Add Mult of Row to Row",
     .button = {1, 60, 140, "ops_add_mult_row.png"},
     .rule = Rule::Operations,
     .handler = Handler::Operand},
    {.id = ID_COMBINE_ROWS,
     .menu = Menu::Rows,
     .text = "&Combine Rows",
     .keys = {"Ctrl+B"},
     .prompt = "Replace a row by a multiple of itself plus a multiple of another row",
     .tooltip = "Combine Rows",
     .rule = Rule::Operations,
     .handler = Handler::Operand},
    {.id = ID_PIVOT,
     .menu = Menu::Rows,
     .text = "&Pivot",
     .prompt = "Pivot the matrix on an element",
     .tooltip = "Pivot",
     .button = {4, 85, 140, "ops_pivot.png"},
     .rule = Rule::Operations,
     .handler = Handler::Operand},
    // -- Steps
    {.id = ID_RREF_STEPS,
     .menu = Menu::Steps,
     .text = "&RREF by Steps",
     .keys = {"Ctrl+Shift+R"},
     .prompt = "Reduce to reduced row echelon form one row operation at a time",
     .tooltip = "RREF by Steps",
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_ECHELON_STEPS,
     .menu = Menu::Steps,
     .text = "&Echelon Form by Steps",
     .keys = {"Ctrl+Shift+E"},
     .prompt = "Reduce to an echelon form one row operation at a time",
     .tooltip = "Echelon Form by Steps",
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_INVERSE_STEPS,
     .menu = Menu::Steps,
     .text = "&Inverse by Steps",
     .keys = {"Ctrl+Shift+I"},
     .prompt = "Find the inverse by reducing [A | I] one row operation at a time",
     .tooltip = "Inverse by Steps",
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_DETERMINANT_STEPS,
     .menu = Menu::Steps,
     .text = "&Determinant by Steps",
     .keys = {"Ctrl+Shift+D"},
     .prompt = "Find the determinant from the steps to an echelon form",
     .tooltip = "Determinant by Steps",
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_NEXT_STEP,
     .menu = Menu::Steps,
     .separatorBefore = true,
     .text = "&Next Step",
     .keys = {"Ctrl+Shift+N"},
     .prompt = "Append the next step of the reduction to reduced row echelon form",
     .tooltip = "Next Step",
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_SOLVE_SYSTEM,
     .menu = Menu::Steps,
     .separatorBefore = true,
     .text = "&Solve System",
     .keys = {"Ctrl+L"},
     .prompt = "Solve the linear system of the current matrix, or find its null space",
     .tooltip = "Solve System",
     .rule = Rule::Operations,
     .handler = Handler::Document,
     .givesAnswer = true},
    {.id = ID_CHECK_STEP,
     .menu = Menu::Steps,
     .separatorBefore = true,
     .text = "&Check Step",
     .keys = {"Ctrl+K"},
     .prompt = "Check how the current matrix follows from the one before it",
     .tooltip = "Check Step",
     .rule = Rule::Operations,
     .handler = Handler::Document},
    {.id = ID_CHECK_DETERMINANT,
     .menu = Menu::Steps,
     .text = "Check De&terminant...",
     .prompt = "Check a determinant found by hand: type its value to learn whether it is right",
     .tooltip = "Check Determinant",
     .rule = Rule::Operations,
     .handler = Handler::Operand},
    {.id = ID_AVOID_FRACTIONS,
     .menu = Menu::Steps,
     .separatorBefore = true,
     .text = "&Avoid Fractions",
     .prompt = "Clear columns by combined row operations that keep integers integral",
     .tooltip = "Avoid Fractions",
     .handler = Handler::Frame,
     .checkable = true},

    // -- Binary Operations
    {.id = ID_MULTIPLY_MATRICES,
     .menu = Menu::Binary,
     .text = "&Multiply Matrices",
     .prompt = "Multiply the last two matrices",
     .tooltip = "Multiply Matrices",
     .button = {16, 10, 175, "ops_times.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document},
    {.id = ID_COMMUTE_MATRICES,
     .menu = Menu::Binary,
     .text = "&Commute Matrices",
     .prompt = "Commute the last two matrices",
     .tooltip = "Commute Matrices",
     .button = {17, 35, 175, "ops_commute.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document},
    {.id = ID_ADD_MATRICES,
     .menu = Menu::Binary,
     .text = "&Add Matrices",
     .prompt = "Add the last two matrices",
     .tooltip = "Add Matrices",
     .button = {14, 60, 175, "ops_plus.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document},
    {.id = ID_SUBTRACT_MATRICES,
     .menu = Menu::Binary,
     .text = "&Subtract Matrices",
     .prompt = "Subtract the last two matrices",
     .tooltip = "Subtract Matrices",
     .button = {15, 85, 175, "ops_minus.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document},

    // -- Other Operations: Store Matrix, Recall Matrix, Decimals
    {.id = ID_STORE_A,
     .menu = Menu::Store,
     .text = "&A",
     .prompt = "Store Matrix in Memory A",
     .handler = Handler::Document},
    {.id = ID_STORE_B,
     .menu = Menu::Store,
     .text = "&B",
     .prompt = "Store Matrix in Memory B",
     .handler = Handler::Document},
    {.id = ID_STORE_C,
     .menu = Menu::Store,
     .text = "&C",
     .prompt = "Store Matrix in Memory C",
     .handler = Handler::Document},
    {.id = ID_STORE_D,
     .menu = Menu::Store,
     .text = "&D",
     .prompt = "Store Matrix in Memory D",
     .handler = Handler::Document},
    {.id = ID_RECALL_A,
     .menu = Menu::Recall,
     .text = "&A",
     .prompt = "Recall Matrix in Memory A",
     .handler = Handler::Document},
    {.id = ID_RECALL_B,
     .menu = Menu::Recall,
     .text = "&B",
     .prompt = "Recall Matrix in Memory B",
     .handler = Handler::Document},
    {.id = ID_RECALL_C,
     .menu = Menu::Recall,
     .text = "&C",
     .prompt = "Recall Matrix in Memory C",
     .handler = Handler::Document},
    {.id = ID_RECALL_D,
     .menu = Menu::Recall,
     .text = "&D",
     .prompt = "Recall Matrix in Memory D",
     .handler = Handler::Document},
    {.id = ID_DECIMALS,
     .menu = Menu::Other,
     .text = "&Decimals (toggle)",
     .prompt = "Toggle to Decimals",
     .tooltip = "Toggle Decimals",
     .button = {24, 84, 110, "ops_decimals.png"},
     .rule = Rule::AlwaysPictureFollowsOperations,
     .checkable = true},

    // -- Help
    {.id = ID_HELP_INDEX,
     .menu = Menu::Help,
     .text = "&Help Topics",
     .keys = {"F1"},
     .prompt = "List Help topics",
     .tooltip = "Help Topics",
     .handler = Handler::Frame},
    {.id = ID_APP_ABOUT,
     .menu = Menu::Help,
     .separatorBefore = true,
     .text = "&About Vorlen...",
     .prompt = "Display program information, version number and copyright",
     .tooltip = "About",
     .tool = {8},
     .handler = Handler::Frame},

    // -- Without a menu item: a shortcut, the toolbar, the Operations Bar
    {.id = ID_CONTEXT_HELP,
     .text = "What's This?",
     .keys = {"Shift+F1"},
     .prompt = "Display help for clicked on buttons, menus and windows",
     .tooltip = "Help",
     .tool = {9},
     .handler = Handler::Frame},
    {.id = ID_MEM_STO,
     .prompt = "Press to store the current matrix",
     .tooltip = "Store",
     .button = {18, 86, 10, "ops_store.png"},
     .rule = Rule::Operations,
     .handler = Handler::Document},
    {.id = ID_MEM_RCL,
     .prompt = "Press to recall a stored matrix",
     .tooltip = "Recall",
     .button = {19, 86, 82, "ops_recall.png"},
     .handler = Handler::Document},
    {.id = ID_MEM_A,
     .prompt = "Matrix memory A",
     .tooltip = "Memory A",
     .button = {20, 86, 24, "ops_mem_a.png"},
     .handler = Handler::Document},
    {.id = ID_MEM_B,
     .prompt = "Matrix memory B",
     .tooltip = "Memory B",
     .button = {21, 86, 38, "ops_mem_b.png"},
     .handler = Handler::Document},
    {.id = ID_MEM_C,
     .prompt = "Matrix memory C",
     .tooltip = "Memory C",
     .button = {22, 86, 52, "ops_mem_c.png"},
     .handler = Handler::Document},
    {.id = ID_MEM_D,
     .prompt = "Matrix memory D",
     .tooltip = "Memory D",
     .button = {23, 86, 67, "ops_mem_d.png"},
     .handler = Handler::Document},
    {.id = ID_NUMPAD,
     .prompt = "Press to input or edit matrix elements",
     .tooltip = "NumPad",
     .button = {25, 54, 198, "ops_numpad.png"}},
    // Sent by the program itself: printing at once from the command line,
    // and the help finder, which shows the help topics.
    {.id = ID_FILE_PRINT_DIRECT},
    {.id = ID_HELP_FINDER, .handler = Handler::Frame},
};

// Keys the main window takes for itself and ignores, so that they reach
// none of its widgets. Alt+Backspace is one of the desktop's Undo keys: in
// the element under edit it would give back the value the editing began
// with, which only Ctrl+Z does. F6 and Shift+F6 move between panes in other
// programs; with one pane they move nowhere here.
inline constexpr std::array<const char*, 3> kIgnoredKeys{"Alt+Backspace", "F6", "Shift+F6"};

// The row of command `id`, or null when there is none.
constexpr const CommandSpec* FindCommand(int id) {
    for (const CommandSpec& c : kCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

// The row of Operations Bar button `number` (1 to 25), or null.
constexpr const CommandSpec* FindButton(int number) {
    for (const CommandSpec& c : kCommands)
        if (c.button.number == number)
            return &c;
    return nullptr;
}

// The number of the Operations Bar button that sends `id`, or 0.
constexpr int OpsButtonNumber(int id) {
    const CommandSpec* c = FindCommand(id);
    return c ? c->button.number : 0;
}

inline constexpr int kOpsButtonCount = 25;

// The status-bar prompt of `id` ("" when it has none).
constexpr const char* PromptOf(int id) {
    const CommandSpec* c = FindCommand(id);
    return c ? c->prompt : "";
}
