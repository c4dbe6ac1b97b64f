/*
 * Builds the help dialog: one HTML page, held in the code as a raw string literal, shown in a
 * read-only text browser above a Close button. The constructor takes the page from HelpText, which
 * needs no window, so the text can also be read without opening the dialog. The page is plain text
 * to the program: its menu names and shortcuts follow no action and must be changed by hand when a
 * command changes.
 */
#include "shell/HelpWindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

// The raw literal takes quotes and backslashes as they stand, but it ends at the first closing
// parenthesis directly followed by a double quote, so the page must not contain that pair. HTML
// rules still hold inside it: a literal ampersand or angle bracket has to be written as an entity.
QString CHelpWindow::HelpText() {
    return QStringLiteral(R"(
<h2>Vorlen</h2>
<p>Vorlen works on matrices exactly and one step at a time. Every number is a
fraction in lowest terms, however long its numerator and denominator grow, so a
reduction reads like one done by hand.</p>

<h3>The tape</h3>
<p>Every result is added below the matrix it came from. The oldest matrix is at
the top, the newest &mdash; the <b>current matrix</b>, on the yellow card &mdash;
at the bottom. Operations work on the current matrix; the binary operations
work on the last two matrices of the tape. Row operations write short labels
beside the rows they changed, such as <i>R2-3/2R1</i> or <i>1/2R1</i>.</p>
<p><b>Undo Operation</b> (Ctrl+Z) removes the newest matrix; <b>Redo
Operation</b> (Ctrl+Y or Ctrl+Shift+Z) puts back what Undo removed, until a new
step is taken.
<b>Decimals (toggle)</b> shows every value as a decimal; the operations are
switched off while decimals are shown.</p>

<h3>Operations</h3>
<ul>
<li><b>Transpose</b>, <b>Inverse</b>, <b>Adjoint</b>, <b>Determinant</b> (shown
in a message), <b>RREF</b> (reduced row echelon form) and <b>Upper
Triangular</b> work on the current matrix. The inverse, the adjoint and the
determinant need a square matrix.</li>
<li><b>Add</b>, <b>Subtract</b> and <b>Multiply Matrices</b> combine the
second-to-last matrix A and the last matrix B into A+B, A&minus;B or A&times;B.
<b>Commute Matrices</b> exchanges the two, so that B&minus;A is Commute, then
Subtract.</li>
</ul>

<h3>Memories</h3>
<p>Press <b>STO</b> and then <b>A</b>, <b>B</b>, <b>C</b> or <b>D</b> to keep
the current matrix in that memory; press <b>RCL</b> and then a memory to add a
copy of it to the tape. The Store Matrix and Recall Matrix menus do the same in
one step. Memories are saved with the document.</p>

<h3>Files</h3>
<p>Documents are saved as <i>.vln</i> files holding the tape and the memories.
A file can be opened from the File menu, named on the command line, or dropped
on the window.</p>

<h3>Matrices in and out</h3>
<p><b>Paste Matrix</b> (Ctrl+Shift+V) adds the matrix on the clipboard to the
tape. It reads rows of numbers separated by spaces, tabs, commas or semicolons
(as a spreadsheet copies them), Python and NumPy lists such as
<i>[[1, 2], [3, 4]]</i>, MATLAB's <i>[1 2; 3 4]</i>, and LaTeX matrices with
<i>&amp;</i>, <i>\\</i> and <i>\frac</i>. Decimals are read exactly: 0.125 is 1/8.
<b>Copy Matrix</b> (Ctrl+Shift+C) puts the current matrix on the clipboard as
tab-separated rows of exact fractions, ready for a spreadsheet.
<b>Copy Matrix as LaTeX</b>, <b>Copy Tape as LaTeX</b> and <b>File &gt; Export
as LaTeX</b> write the matrix, or the whole tape as a worked solution with its
row operations, for a LaTeX document.</p>

<h3>Keys</h3>
<table>
<tr><td>Ctrl+N, Ctrl+O, Ctrl+S</td><td>New, Open, Save</td></tr>
<tr><td>Ctrl+Z</td><td>Undo Operation</td></tr>
<tr><td>Ctrl+Y, Ctrl+Shift+Z</td><td>Redo Operation</td></tr>
<tr><td>Ctrl+Shift+C, Ctrl+Shift+V</td><td>Copy Matrix, Paste Matrix</td></tr>
<tr><td>F1</td><td>this help</td></tr>
<tr><td>Shift+F1</td><td>What's This: then click a button or menu item to see
what it does</td></tr>
</table>
)");
}

// The browser, the button box and the layout have this dialog as parent, so Qt deletes them with
// it and no pointer is kept.
CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Vorlen Help");
    // Only the starting size; the browser scrolls whatever does not fit.
    resize(560, 620);
    auto* text = new QTextBrowser(this);
    text->setHtml(HelpText());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the box emits rejected, never accepted. Without this
    // connection a click on Close would do nothing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}
