// The view behind the entry, revise and keypad dialogs in their tests:
// nothing is entered or revised, and what the keypad window types is kept.
#pragma once

#include "ui/dialogs/EnterElemDlg.h"
#include "ui/dialogs/ShapeTarget.h"

#include <string>

class DialogTestView : public CShapeTarget, public CKeypadTarget {
public:
    bool IsEntering() const override { return false; }
    bool IsRevising() const override { return false; }
    void EndEntering() override {}
    void EndRevising() override {}
    void RebuildEntryPreview() override {}
    void RebuildRevisePreview() override {}
    void StartEntryEditing() override {}
    void SetByColumns(bool) override {}
    void OnNumPad() override {}
    void OnChar(unsigned ch) override { typed.push_back(static_cast<char>(ch)); }
    void OnSignKey() override { typed += "+/-"; }
    void ClearEntry() override { typed += "CE"; }
    void Reciprocal() override { typed += "1/x"; }
    void OnKeypadDone() override { typed += "<done>"; }
    std::string typed;
};
