// Solve System: the solution of the system the newest matrix stands for,
// in a message box that copies it as text and as LaTeX.
#include "model/VorlenDoc.h"

#include "core/matrix/SolveSystem.h"
#include "model/SolutionText.h"
#include "seams/LongWork.h"
#include "seams/MessageBox.h"

void CVorlenDoc::OnSolveSystem() {
    if (!LoadCurrent())
        return;
    const bool augmented = CurrentType() == Augmented;
    if (augmented && workMatrix.Cols() < 2) {
        AfxMessageBox("The system has no unknowns: the matrix holds only its right-hand side.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SystemSolution solution;
    const FractionMatrix m = workMatrix;
    if (RunLongWork([&] { solution = SolveLinearSystem(m, augmented); }) != WorkOutcome::Done)
        return;
    const SolutionTexts texts = SolutionAsText(solution, augmented);
    AfxMessageBox(texts.shown, MB_OK | MB_ICONINFORMATION, texts.whole, texts.latex);
}
