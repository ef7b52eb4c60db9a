// Keeps a top-level window, frame included, inside the available area of its screen.
#pragma once

class QWidget;

namespace brivox::ui {

// Shrinks the window to the area when it is larger and moves it in when it runs off an edge. Before
// the window is shown its frame is unknown, so room is left for a usual title bar and border.
void cabeNaTela(QWidget* janela);

}  // namespace brivox::ui
