// The program's icon and the pictures of the menu items, drawn at start so that no image file has
// to travel with the program. A desktop icon theme, when there is one, lends its own pictures.
#pragma once

#include <QIcon>

namespace brivox::ui {

QIcon iconePrograma();

enum class IconeAcao { Novo, Recortar, Copiar, Colar, Desfazer, Refazer, Localizar, Substituir, SelecionarTudo };

QIcon iconeAcao(IconeAcao qual);

}  // namespace brivox::ui
