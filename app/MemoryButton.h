// CMemoryButton: a memory letter of the Operations Bar (A to D) that marks
// whether its memory holds a matrix: a corner turned down in the picture's
// top right, clear of the letter, in the palette's button text colour so
// that it stands out on the face in every palette.
#pragma once

#include "ui/dialogs/VorlenButton.h"

class CMemoryButton : public CVorlenButton {
public:
    using CVorlenButton::CVorlenButton;

    void SetHoldsMatrix(bool holds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bHoldsMatrix = false;
};
