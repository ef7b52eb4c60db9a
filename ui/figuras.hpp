// Pictures of the editing commands: the desktop theme's, or small drawings of ours where the theme
// has none (a bare system, the offscreen platform).
#pragma once

#include <QIcon>

namespace brivox::ui {

QIcon figuraRecortar();
QIcon figuraCopiar();
QIcon figuraColar();
QIcon figuraDesfazer();
QIcon figuraRefazer();
QIcon figuraLocalizar();
QIcon figuraSubstituir();

}  // namespace brivox::ui
