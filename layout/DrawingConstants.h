// The fixed geometry and colours of the tape. The colours are those of the
// normal palette; TapeColours.h maps them to a high-contrast one.
#pragma once

#include "seams/DC.h"
#include "seams/Geometry.h"

namespace drawing {

constexpr int kRowPitch = 34;   // between the centres of two rows
constexpr int kMatrixGap = 20;  // between two matrices of the tape
constexpr int kHalfHeight = 16; // of an element box
constexpr int kCharHalf = 4;    // half the width the layout gives a character

constexpr COLORREF kCurrentCard = RGB(255, 255, 115);
constexpr COLORREF kOddCard = RGB(235, 235, 235);  // 1st, 3rd ... before the current
constexpr COLORREF kEvenCard = RGB(248, 248, 248); // 2nd, 4th ... before the current
constexpr COLORREF kShadow = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBand = RGB(0, 0, 128);
constexpr COLORREF kLabelOutline = RGB(245, 245, 50);
constexpr COLORREF kLabelShadow = RGB(200, 200, 200);
constexpr COLORREF kLabelLowerEdge = RGB(240, 240, 100);
constexpr COLORREF kLabelUpperEdge = RGB(255, 255, 255);
constexpr COLORREF kLabelFace = RGB(255, 255, 200);
constexpr COLORREF kBackground = RGB(255, 255, 242);
// What a check marks as wrong: a slip, rows that cannot be right.
constexpr COLORREF kMarkedWrong = RGB(204, 0, 0);
constexpr COLORREF kCaptionText = RGB(90, 90, 90);
// The sunken frame of the edit box; its lower right edge is kWhite.
constexpr COLORREF kEditOutline = RGB(245, 245, 245);
constexpr COLORREF kEditShade = RGB(200, 200, 200);
constexpr COLORREF kEditFace = RGB(240, 240, 240);

constexpr unsigned kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned kBottomLine = DT_CENTER | DT_BOTTOM | DT_SINGLELINE;
constexpr unsigned kTopLine = DT_CENTER | DT_TOP | DT_SINGLELINE;
constexpr unsigned kLeftLine = DT_LEFT | DT_VCENTER | DT_SINGLELINE;

} // namespace drawing
