// The program's icon, drawn at start so that no image file has to travel with the program.
#pragma once

#include <QIcon>

namespace brivox::ui {

QIcon iconePrograma();

}  // namespace brivox::ui
