/*
 * Shows the user's manual in a scrolling window with a Close button. The manual is one HTML
 * literal compiled into the program, so it needs no help file beside the executable and cannot
 * fail to load. The constructor fetches it from HelpText(), hands it to a text browser, and lays
 * that out above the button box. The window keeps no state of its own after that: its widgets are
 * children of the dialog and go when it goes, and closing runs through QDialog::reject() whether
 * it comes from the button or from Escape.
 */
#include "app/HelpWindow.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// Returns fixed text: shortcuts, menu names and limits are typed in by hand, so a change to a
// command has to be carried over here. Several facts stand in more than one section; Ctrl+Z, for
// instance, is under the tape, under editing elements and in the closing table of keys. The "two
// seconds" of the autosave section is the default of AutosaveSetting::interval, and a user with
// Interval=5 reads the same sentence. The raw literal ends at the first closing parenthesis
// followed directly by a double quote, so that pair must not occur in the text. Backslashes, as in
// \frac, need no doubling.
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
<p><b>Undo Operation</b> (Ctrl+Z) first takes back the element edits and
revisions made since the newest matrix was added, newest first (each editing of
one element and each revision is one step), then removes the newest matrix.
A command is one step however many matrices it adds (a whole run of RREF by
Steps goes with one Undo), and so is a new matrix together with the values
typed into it right after Enter Matrix.
<b>Redo Operation</b> (Ctrl+Y or Ctrl+Shift+Z) puts back what Undo took, in
order, until a new change is made.
<b>Decimals (toggle)</b> shows every value as a decimal; the operations are
switched off while decimals are shown, and its menu item is checked, its
button stays pressed and the status bar says <i>Decimals</i>.</p>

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

<h3>Worked steps</h3>
<p>The <b>Steps</b> menu writes a whole reduction onto the tape the way it is
done by hand, one matrix per step, each row that changed labelled as the row
operations label theirs. Column by column from the left: rows are exchanged
when the pivot position holds 0 (or when a row below holds 1 or &minus;1 and
the pivot position does not), the pivot row is scaled to 1, and then one matrix
clears the rest of the column.</p>
<ul>
<li><b>RREF by Steps</b> (Ctrl+Shift+R) ends at the reduced row echelon form;
<b>Echelon Form by Steps</b> (Ctrl+Shift+E) clears below the pivots only and
never scales.</li>
<li><b>Inverse by Steps</b> (Ctrl+Shift+I) adds [A | I], reduces it and adds
the inverse; a singular matrix stops where no pivot is left.</li>
<li><b>Determinant by Steps</b> (Ctrl+Shift+D) reduces to an echelon form and
shows the determinant as the product of the diagonal, with (&minus;1) for an
odd number of exchanges.</li>
<li><b>Next Step</b> (Ctrl+Shift+N) adds only the next step of RREF by Steps,
worked out from the current matrix as it is, so it follows on from steps made
by hand.</li>
<li><b>Avoid Fractions</b> clears a column with combined operations such as
<i>3R2-2R1</i> (three times row 2 minus twice row 1), so a matrix of integers
keeps integers until the last step scales the pivots to 1. The determinant then
divides out the factor each combined operation brought in.</li>
</ul>
<p>More than a hundred steps are asked about first. One Undo takes back the
whole run; Next Step adds, and Undo takes back, one step at a time.</p>
<p><b>Solve System</b> (Ctrl+L) reads the solution off the reduced form of an
Augmented matrix, whose last column is the right-hand side: one solution
(<i>x1 = 3, x2 = -1/2</i>), none (naming the row of the reduced matrix that
reads 0 = 1), or infinitely many, written with the free unknowns as parameters
t1, t2, &hellip; For any other matrix it gives the rank and a basis of the null
space. The box copies its text, or the same as LaTeX.</p>
<h3>Checking work done by hand</h3>
<p><b>Duplicate Matrix</b> (Ctrl+D, in Edit) adds a copy of the current matrix
without labels. Double-click the entries of the rows you change and type your
next step into it. <b>Check Step</b> (Ctrl+K, in Steps) then compares it with
the matrix before it:</p>
<ul>
<li>one row operation: <i>Correct: R2-3R1</i>, and the labels that operation
would have written appear beside the rows;</li>
<li>one step that clears a column with one row, as RREF by Steps writes it:
<i>Correct: R2+3R1, R3-2R1</i>, with a label beside each changed row;</li>
<li>one entry away from one of these: <i>Almost: entry (2, 3) should be 5/2
for R2-3R1</i>, and the entry is marked in red until it is changed;</li>
<li>the reduced row echelon form, an echelon form, the inverse or the transpose
of the previous matrix;</li>
<li><i>Correct, but more than one row operation</i> for a row-equivalent
matrix;</li>
<li><i>Not row-equivalent to the previous matrix</i>, with the rows that are no
combination of the previous rows marked in red.</li>
</ul>
<p>Checking again after a change replaces the labels an earlier check wrote
with those of the new answer.</p>
<p><b>Check Determinant</b> (in Steps) asks for the value you found for the
determinant of the newest matrix, typed or on the keypad (<i>-13</i>,
<i>2/3</i>, <i>1.5</i>), and says only <i>Correct</i> or <i>Not the
determinant</i>: it never shows the value itself.</p>
<p><b>Combine Rows</b> (Ctrl+B, in Row Operations) replaces a row by a times
itself plus b times another row, as in <i>3R2-2R1</i>; a must not be 0.</p>

<h3>Practice</h3>
<p><b>Practice</b> (View menu, or <i>--practice</i> on the command line) turns
off the commands that give answers away: RREF, Upper Triangular, Determinant,
Inverse, Adjoint, every command of the Steps menu that works a reduction,
Next Step and Solve System. The row operations, Combine Rows and the checks
stay. The status bar says <i>Practice</i> while it is on. A teacher can turn
it on for every user of a machine, and lock it on, in the system-wide
settings (see the README).</p>

<h3>Autosave and recovery</h3>
<p>While the document has unsaved changes, a recovery copy of it is kept and
brought up to date every two seconds at most. If Vorlen is stopped before
the document is saved (killed, or the machine stops), the next start offers
it: <b>Recover</b> (Enter) brings the tape back as it was, under its own
name and still unsaved; <b>Discard</b> deletes the copy; <b>Later</b> keeps it
for the next start. The copy goes when the document is saved or closed
without saving. The interval can be changed and autosave turned off in the
settings (<i>[Autosave]</i>, <i>Interval</i> and <i>Enabled</i>; see the
README).</p>

<h3>Editing elements</h3>
<p>Any element of any matrix on the tape can be changed in place. The value is
stored with every key, so the tape always shows what has been typed.</p>
<table>
<tr><td>Double-click</td><td>edit the element under the pointer; its whole
text is selected, so typing replaces it</td></tr>
<tr><td>0&ndash;9, -, ., /</td><td>type digits; <i>-</i> changes the sign
(over the whole text selected it starts a new negative number),
<i>.</i> starts the decimals and <i>/</i> the denominator</td></tr>
<tr><td>Backspace, Delete</td><td>delete the character before or after the
caret; with the whole text selected, clear it to 0</td></tr>
<tr><td>Left and Right arrows</td><td>move the caret; Right at the end of a
numerator goes on to the denominator, Left at the start of a denominator back
to the numerator</td></tr>
<tr><td>Up and Down arrows</td><td>move the caret between numerator and
denominator</td></tr>
<tr><td>Shift+Right</td><td>select the next character</td></tr>
<tr><td>Tab</td><td>go to the next element (from the last back to the first),
its whole text selected</td></tr>
<tr><td>Shift+Tab</td><td>go to the previous element (from the first on to the
last), its whole text selected</td></tr>
<tr><td>Enter</td><td>go to the next element, its whole text selected (along
the row, or down the column for a matrix entered by columns); on the last
element, end editing</td></tr>
<tr><td>Escape, right-click</td><td>end editing, keeping what was
typed</td></tr>
<tr><td>Ctrl+Z while editing</td><td>put back the value the element had when
its editing began</td></tr>
<tr><td>Ctrl+C, Ctrl+X, Ctrl+V</td><td>copy, cut and paste a number between
elements and the dialogs' number fields</td></tr>
</table>
<p>A click places the caret in the element being edited; a drag selects
characters, and a drag across the fraction bar selects the whole element.
A double-click beside the elements ends editing.</p>

<h3>The keypad</h3>
<p>The <b>NumPad</b> button of the Operations Bar opens the <i>Enter
Elements</i> keypad for the current matrix. Its keys type into the element
being edited just as the keyboard does: the digits, <b>.</b> and <b>/</b>,
<b>+/-</b> (change the sign), <b>&lt;--</b> (delete the character before the
caret), <b>CE</b> (clear the element to 0) and <b>1/x</b> (replace the value
by its reciprocal). <b>Next</b> stores the element and moves on, as Enter does;
<b>Done</b> stores it and ends editing, as Escape does. Dialogs that ask for
numbers show the same keypad.</p>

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
tape. It reads:</p>
<ul>
<li>rows of numbers, one row a line, separated by spaces, tabs, commas or
semicolons, as a spreadsheet copies them;</li>
<li>Python and NumPy lists such as <i>[[1, 2], [3, 4]]</i> or
<i>array([[1, 2], [3, 4]])</i>; a flat NumPy <i>array([1, 2, 3])</i> is a
row;</li>
<li>SymPy matrices as SymPy reads them: <i>Matrix([[1, 2], [3, 4]])</i>; a flat
list, <i>Matrix([4, 4, 4])</i>, is a column; <i>Matrix(2, 3, [1, 2, 3, 4, 5,
6])</i> fills the rows in turn; <i>ImmutableMatrix</i> and <i>SparseMatrix</i>
alike; <i>eye(3)</i>, <i>zeros(2, 3)</i>, <i>ones(2, 3)</i> and <i>diag(1, 2,
3)</i>; entries such as <i>Rational(1, 3)</i>, <i>S(1)/3</i>, <i>S.Half</i>
and <i>2**10</i>;</li>
<li>MATLAB's <i>[1 2; 3 4]</i>;</li>
<li>LaTeX matrices with <i>&amp;</i>, <i>\\</i> and <i>\frac</i>.</li>
</ul>
<p>Decimals are read exactly: 0.125 is 1/8. Text the reader does not
understand, such as a wrapper name it does not know, is refused with a message
and the tape is left as it was.
<b>Copy Matrix</b> (Ctrl+Shift+C) puts the current matrix on the clipboard as
tab-separated rows of exact fractions, ready for a spreadsheet.
<b>Copy Matrix as LaTeX</b>, <b>Copy Tape as LaTeX</b> and <b>File &gt; Export
as LaTeX</b> write the matrix, or the whole tape as a worked solution with its
row operations, for a LaTeX document.</p>

<h3>Zoom and working by keys</h3>
<p><b>Zoom In</b> (Ctrl++ or Ctrl+=), <b>Zoom Out</b> (Ctrl+-) and <b>Actual
Size</b> (Ctrl+0), in the View menu, or Ctrl with the mouse wheel, show the
tape from 50 % to 400 % of its size, for a projector or a small screen.
<b>Fit Width</b> chooses the largest zoom at which the widest matrix fits
the window's width. The status bar shows the zoom; it is remembered, and
printing is not affected.</p>
<p>Everything can be done without the mouse. With no element being edited,
<b>Previous Matrix</b> (Alt+Up) and <b>Next Matrix</b> (Alt+Down) select a
matrix of the tape, outlined, and scroll it into view; Home (or Ctrl+Home)
selects the first matrix and End (or Ctrl+End) the newest. <b>Edit Selected
Matrix</b> (F2, or Enter) edits its first element; Tab, Enter and the arrows
then move between elements, and Escape goes back to the tape. Every menu item
and every control of the dialogs has an underlined letter: Alt with that
letter reaches it. Screen readers read the tape as a list of matrices, each a
table with its row labels as row headers.</p>

<h3>Keys</h3>
<table>
<tr><td>Ctrl+N, Ctrl+O, Ctrl+S</td><td>New, Open, Save</td></tr>
<tr><td>Ctrl+E, Ctrl+R</td><td>Enter Matrix, Revise Matrix</td></tr>
<tr><td>Ctrl+Z</td><td>Undo Operation (while an element is edited: put back
its value from when its editing began)</td></tr>
<tr><td>Ctrl+Y, Ctrl+Shift+Z</td><td>Redo Operation</td></tr>
<tr><td>Ctrl+Shift+C, Ctrl+Shift+V</td><td>Copy Matrix, Paste Matrix</td></tr>
<tr><td>Ctrl++, Ctrl+-, Ctrl+0</td><td>Zoom In, Zoom Out, Actual Size</td></tr>
<tr><td>Alt+Up, Alt+Down</td><td>select the previous or the next matrix</td></tr>
<tr><td>Home, End</td><td>select the first or the newest matrix (with Ctrl
too); while an element is edited, move the caret</td></tr>
<tr><td>F2, Enter</td><td>edit the selected matrix; Escape ends</td></tr>
<tr><td>F1</td><td>this help</td></tr>
<tr><td>Shift+F1</td><td>What's This: then click a button or menu item to see
what it does</td></tr>
</table>
)");
}

// Sets no modality, so the caller decides: exec() blocks the other windows while the help is open,
// show() leaves them usable beside it. Closing hides the dialog without deleting it, as
// Qt::WA_DeleteOnClose is not set here; the object lives until its parent or its creator destroys
// it. The widgets below need no members, since nothing reaches for them once the constructor is
// done and their parent deletes them.
CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Vorlen Help");
    // A starting size, not a fixed one: the user can still drag the window larger or smaller, and
    // the text wraps anew to the width it gets.
    resize(560, 620);
    // A QTextBrowser is read-only from the start, unlike a plain QTextEdit, yet its text can be
    // selected, copied and scrolled by keys. The help holds no links. If one to a web page were
    // added, the browser would try to load it as its own document unless
    // setOpenExternalLinks(true) were called as well.
    auto* text = new QTextBrowser(this);
    // Parsed as Qt's rich text, which knows a subset of HTML: the help keeps to headings,
    // paragraphs, lists, simple tables, bold and italic, and other tags may have no effect. Line
    // breaks in the source count as spaces, so a paragraph can be rewrapped freely, while a new
    // list entry or table row needs its own tags. Characters that HTML reads as markup must be
    // written as entities: the keypad's delete key stands in the source as &lt;-- and appears as
    // <-- in the window.
    text->setHtml(HelpText());
    // The browser has no visible label beside it from which a screen reader could take a name, so
    // it is given one here.
    text->setAccessibleName("Help text");
    // The button named here must match the one asked for below: button() returns null for a
    // standard button the box does not hold, and setDefault() would then be called on a null
    // pointer. Using the standard Close button also leaves its label and its place in the row to
    // Qt and the platform's style.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter closes the window as Escape does, wherever the focus is.
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    // Close carries the reject role, so a click makes the box emit rejected() and not accepted().
    // The box does not close its dialog by itself; without this connection the button would do
    // nothing, while Escape would still work, because QDialog handles that key on its own. A
    // button with an accepting role, such as OK, would need accepted() connected too.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Given the dialog as its parent, the layout installs itself there, so no setLayout() call is
    // needed and the dialog owns it.
    auto* layout = new QVBoxLayout(this);
    // Added first, so it stands on top. The browser wants to grow in both directions and the
    // button box keeps its height, so extra height from enlarging the window goes to the text.
    layout->addWidget(text);
    // Adding order sets only the place on screen. The Tab order follows the order in which the
    // widgets were created, which here is the same: first the text, then the button. Creating them
    // the other way round would change the keyboard order without any visible difference.
    layout->addWidget(buttons);
}
