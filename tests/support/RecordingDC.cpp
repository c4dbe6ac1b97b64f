/*
 * Turns drawing calls into a list of DCCall entries. Record copies the current pen, font, colours
 * and modes into a new entry, and the calling method then adds its own arguments. Setters record
 * first and change the state afterwards, so the new value is in force from the next entry on.
 */
#include "support/RecordingDC.h"

#include <utility>

std::vector<DCCall> CRecordingDC::Of(DCCall::Op op) const {
    std::vector<DCCall> found;
    for (const DCCall& call : calls)
        if (call.op == op)
            found.push_back(call);
    return found;
}

// The reference points into calls and may dangle after the next Record, so callers fill the entry
// in at once.
DCCall& CRecordingDC::Record(DCCall::Op op) {
    DCCall call;
    call.op = op;
    call.pen = m_pen;
    call.font = m_font;
    call.bkMode = m_bkMode;
    call.textColor = m_textColor;
    call.bkColor = m_bkColor;
    call.nullBrush = m_nullBrush;
    calls.push_back(std::move(call));
    return calls.back();
}

int CRecordingDC::SetBkMode(int mode) {
    // Here bkMode still holds the old mode, while value holds the new one.
    Record(DCCall::Op::SetBkMode).value = mode;
    return std::exchange(m_bkMode, mode);
}

COLORREF CRecordingDC::SetTextColor(COLORREF color) {
    Record(DCCall::Op::SetTextColor).color = color;
    return std::exchange(m_textColor, color);
}

COLORREF CRecordingDC::SetBkColor(COLORREF color) {
    Record(DCCall::Op::SetBkColor).color = color;
    return std::exchange(m_bkColor, color);
}

CPen CRecordingDC::SelectPen(const CPen& pen) {
    // Replaces the copied pen, so the entry shows the one selected.
    Record(DCCall::Op::SelectPen).pen = pen;
    return std::exchange(m_pen, pen);
}

CFontSpec CRecordingDC::SelectFont(const CFontSpec& font) {
    Record(DCCall::Op::SelectFont).font = font;
    return std::exchange(m_font, font);
}

void CRecordingDC::SelectNullBrush() {
    Record(DCCall::Op::SelectNullBrush);
    m_nullBrush = true;
}

void CRecordingDC::DrawText(const std::string& text, const CRect& rect, unsigned format) {
    DCCall& call = Record(DCCall::Op::DrawText);
    call.text = text;
    call.rect = rect;
    call.format = format;
}

void CRecordingDC::TextOut(int x, int y, const std::string& text) {
    DCCall& call = Record(DCCall::Op::TextOut);
    call.text = text;
    call.points = {CPoint{x, y}};
}

void CRecordingDC::MoveTo(int x, int y) {
    // Adds no entry; the point surfaces only as the start of a following Line.
    m_position = CPoint{x, y};
}

void CRecordingDC::LineTo(int x, int y) {
    // MoveTo(1, 2) then LineTo(5, 2) records (1, 2), (5, 2); the next line starts at (5, 2).
    Record(DCCall::Op::Line).points = {m_position, CPoint{x, y}};
    m_position = CPoint{x, y};
}

void CRecordingDC::Polyline(const std::vector<CPoint>& points) {
    Record(DCCall::Op::Polyline).points = points;
}

void CRecordingDC::Rectangle(const CRect& rect) {
    Record(DCCall::Op::Rectangle).rect = rect;
}

void CRecordingDC::FillRect(const CRect& rect, COLORREF color) {
    DCCall& call = Record(DCCall::Op::FillRect);
    call.rect = rect;
    call.color = color;
}
