#pragma once

#include "platform/geometry/symbols.h"

class QPainter;
class QRect;
class QWidget;

namespace lumbra {

// Each is modal. It answers whether the user accepted, and changes the record only then.
bool _uiEditPntInfo(PNTSYMBOL_INFOstruct& symbol, QWidget* parent = nullptr);
bool _uiEditLinInfo(LINSTYLE_INFOstruct& style, QWidget* parent = nullptr);
bool _uiEditRegInfo(PATTERN_INFOstruct& fill, QWidget* parent = nullptr);

// Each draws a sample over what the rectangle holds, taking the record's sizes as pixels. What would not fit is shrunk.
void _uiDrawSymbol(QPainter& painter, const QRect& rect, const PNTSYMBOL_INFOstruct& symbol);
void _uiDrawSymbol(QPainter& painter, const QRect& rect, const LINSTYLE_INFOstruct& style);
void _uiDrawSymbol(QPainter& painter, const QRect& rect, const PATTERN_INFOstruct& fill);

}  // namespace lumbra
