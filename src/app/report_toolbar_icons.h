#pragma once
// The pictures of the report view's editing toolbars, drawn in code so that
// they look the same on every desktop.
#include <QIcon>

namespace revalor::app {

enum class ToolbarGlyph {
    NumberedList, Bullets, Outdent, Indent, AlignLeft, Center, AlignRight,
    Picture, Save, Open, EditText, Cut, Copy, Paste, TextColor,
};

// A 20 by 20 pixel picture of `glyph`.
QIcon drawnIcon(ToolbarGlyph glyph);

}  // namespace revalor::app
