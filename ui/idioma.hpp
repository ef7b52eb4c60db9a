// The program's language, Portuguese (Brazil), whatever the system's: its own texts are Portuguese,
// and so are Qt's (the buttons of the standard boxes, the dates, sizes and file types of the file
// dialogs) where Qt has them (Debian's qt6-translations-l10n).
#pragma once

namespace brivox::ui {

// Before the application object is made: Qt takes the locale of its dialogs' dates and sizes from
// the environment when it starts.
void portuguesNoAmbiente();
// Once it is made: Qt's translations and the default locale (file types, numbers).
void portuguesNaAplicacao();

}  // namespace brivox::ui
