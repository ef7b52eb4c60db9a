// Keeping top-level windows inside the screen's available area (panels and docks excluded).
#pragma once

class QWidget;

namespace brivox::ui {

// Shrinks the window to the available area of its screen when it is larger and moves it back when it
// runs off an edge; a window that fits is left alone. Before the window manager has framed the window
// its frame is taken from its parent's, or from the style's title bar height.
void cabeNaTela(QWidget* janela);

}  // namespace brivox::ui
