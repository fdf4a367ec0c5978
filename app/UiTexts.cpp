// The program's own texts as lupdate finds them: Czech, the source language, with the
// English in translations/quodra_en.ts. The window sets them in Czech;
// UiLanguage::TranslateWidgets and the information strip look them up here.

#include <QtGlobal>

namespace {

// Never read at run time. The array only carries QT_TRANSLATE_NOOP markers, so that lupdate
// collects each text in the "Quodra" context, the same as UiLanguage::kContext; [[maybe_unused]]
// keeps the compiler quiet about it. Each entry must match the text a widget or the strip is given
// exactly, since Tr compares texts whole. So "&Soubor" and "Soubor" are separate entries, and
// texts with %s, %1 or %2 match only while their placeholders are still in them. "Verze: " is the
// caption part that Tr finds in caption-and-value texts.
[[maybe_unused]] const char *const kUiTexts[] = {
    // information strip
    QT_TRANSLATE_NOOP("Quodra", "Ve schránce je zřejmě obecný text, transformace nebude provedena... ⚠"),
    QT_TRANSLATE_NOOP("Quodra", "Ve schránce je [b]SQL[/b]"),
    QT_TRANSLATE_NOOP("Quodra", "Ve schránce je [b]Delphi[/b]"),
    QT_TRANSLATE_NOOP("Quodra", "Ve schránce je [b]C#[/b]"),
    QT_TRANSLATE_NOOP("Quodra", "(Schránka neobsahuje žádný text)"),
    QT_TRANSLATE_NOOP("Quodra", "Převádím…"),
    QT_TRANSLATE_NOOP("Quodra",
                      "Na této ploše nelze schránku sledovat na pozadí: text ze schránky se zpracuje "
                      "až po přepnutí do okna."),
    // commands and options
    QT_TRANSLATE_NOOP("Quodra", "Chytrá transformace"),
    QT_TRANSLATE_NOOP("Quodra", "Vezme text ze schránky a automaticky provede vhodnou transformaci"),
    QT_TRANSLATE_NOOP("Quodra", "Transformace"),
    QT_TRANSLATE_NOOP("Quodra", "Provádět automaticky"),
    QT_TRANSLATE_NOOP("Quodra", "Kdykoli je ve schránce text, tak ho aplikace pokusí korektně transformovat"),
    QT_TRANSLATE_NOOP("Quodra", "Rozpoznávat SQL"),
    QT_TRANSLATE_NOOP("Quodra", "Pokud nebude rozpoznáno SQL, transformace nebude provedena"),
    QT_TRANSLATE_NOOP("Quodra", "Odstraňovat komentáře"),
    QT_TRANSLATE_NOOP("Quodra", "Při práci s SQL odstraní komentáře"),
    QT_TRANSLATE_NOOP("Quodra", "Plus na začátek"),
    QT_TRANSLATE_NOOP("Quodra", "Při generování kódu dává \"plus\" na začátek místo na konec řádky"),
    QT_TRANSLATE_NOOP("Quodra", "Zalamovat řádky"),
    QT_TRANSLATE_NOOP("Quodra", "Zda se ve všech editorech zalamují řádky"),
    QT_TRANSLATE_NOOP("Quodra", "Vždy nahoře"),
    QT_TRANSLATE_NOOP("Quodra", "Okno aplikace je vždy nad ostatními"),
    QT_TRANSLATE_NOOP("Quodra", "Spouštět po přihlášení"),
    QT_TRANSLATE_NOOP("Quodra", "Spustí aplikaci automaticky po přihlášení uživatele"),
    QT_TRANSLATE_NOOP("Quodra", "English"),
    QT_TRANSLATE_NOOP("Quodra", "Po příštím spuštění bude aplikace anglicky (English from the next start)"),
    QT_TRANSLATE_NOOP("Quodra", "Podpora na webu"),
    QT_TRANSLATE_NOOP("Quodra", "Odkazuje na stránky autora s dalšími informacemi o této aplikaci"),
    QT_TRANSLATE_NOOP("Quodra", "Facebook"),
    QT_TRANSLATE_NOOP("Quodra", "Odkazuje na Facebook autora"),
    QT_TRANSLATE_NOOP("Quodra", "Podpořit další vývoj"),
    QT_TRANSLATE_NOOP("Quodra", "Umožní podpořit další vývoj příspěvkem přes PayPal"),
    QT_TRANSLATE_NOOP("Quodra", "Aktualizace aplikace"),
    QT_TRANSLATE_NOOP("Quodra", "Ověří, zda je na internetu nová verze a nabídne její stažení/instalaci"),
    QT_TRANSLATE_NOOP("Quodra", "Historie změn"),
    QT_TRANSLATE_NOOP("Quodra", "Zobrazí soubor s historií změn"),
    QT_TRANSLATE_NOOP("Quodra", "O aplikaci"),
    QT_TRANSLATE_NOOP("Quodra", "Zobrazí dialog o aplikaci"),
    QT_TRANSLATE_NOOP("Quodra", "Ukončit aplikaci"),
    // ribbon, pages and status bar
    QT_TRANSLATE_NOOP("Quodra", "Soubor"),
    QT_TRANSLATE_NOOP("Quodra", "&Soubor"),
    QT_TRANSLATE_NOOP("Quodra", "&Domů"),
    QT_TRANSLATE_NOOP("Quodra", "&Nápověda"),
    QT_TRANSLATE_NOOP("Quodra", "Domů"),
    QT_TRANSLATE_NOOP("Quodra", "Nápověda"),
    QT_TRANSLATE_NOOP("Quodra", "Hlavní"),
    QT_TRANSLATE_NOOP("Quodra", "Parametry"),
    QT_TRANSLATE_NOOP("Quodra", "Nastavení"),
    QT_TRANSLATE_NOOP("Quodra", "Aplikace"),
    QT_TRANSLATE_NOOP("Quodra", "Minimalizovat pás karet"),
    QT_TRANSLATE_NOOP("Quodra", "Verze: "),
    // About dialog
    QT_TRANSLATE_NOOP("Quodra", "O aplikaci..."),
    QT_TRANSLATE_NOOP("Quodra", "Verze aplikace:"),
    QT_TRANSLATE_NOOP("Quodra", "Operační systém:"),
    QT_TRANSLATE_NOOP("Quodra", "Registrace"),
    QT_TRANSLATE_NOOP("Quodra", "Jméno:"),
    QT_TRANSLATE_NOOP("Quodra", "Společnost:"),
    QT_TRANSLATE_NOOP("Quodra",
                      "Tento program je poskytován tak, jak je, bez jakýchkoli záruk. Autor neodpovídá "
                      "za škody vzniklé jeho používáním. Převzaté knihovny podléhají svým licencím."),
    // messages of the options
    QT_TRANSLATE_NOOP("Quodra", "Položku automatického spuštění (%s) se nepodařilo zapsat ani odstranit."),
    QT_TRANSLATE_NOOP("Quodra", "Jazyk se změní při příštím spuštění aplikace."),
    // the smart reading and the code styles
    QT_TRANSLATE_NOOP("Quodra", "Chytré čtení kódu"),
    QT_TRANSLATE_NOOP("Quodra",
                      "Čte skutečný kód Delphi a C# (SQL.Add, QuotedStr, @\"…\", $\"…\", StringBuilder…) "
                      "a vrací SQL, které sestavuje; vložené hodnoty se stanou parametry"),
    QT_TRANSLATE_NOOP("Quodra",
                      "– vypadá to na kód Delphi, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]"),
    QT_TRANSLATE_NOOP("Quodra",
                      "– vypadá to na kód C#, čisté SQL z něj přečte volba [b]Chytré čtení kódu[/b]"),
    QT_TRANSLATE_NOOP("Quodra", "Styl kódu:"),
    QT_TRANSLATE_NOOP("Quodra", "Řetězce s plusy"),
    QT_TRANSLATE_NOOP("Quodra", "Se zalomením (sLineBreak)"),
    QT_TRANSLATE_NOOP("Quodra", "Se zalomením (NewLine)"),
    QT_TRANSLATE_NOOP("Quodra", "Po řádcích (SQL.Add)"),
    QT_TRANSLATE_NOOP("Quodra", "Po řádcích (AppendLine)"),
    QT_TRANSLATE_NOOP("Quodra", "Víceřádkový (\'\'\')"),
    QT_TRANSLATE_NOOP("Quodra", "Surový (\"\"\")"),
    QT_TRANSLATE_NOOP("Quodra", "Doslovný (@\"…\")"),
    // messages of the window
    QT_TRANSLATE_NOOP("Quodra", "Soubor s historií změn (%s) nebyl nalezen!"),
    QT_TRANSLATE_NOOP("Quodra", "Stránku %s nelze otevřít: systém k ní nenabídl žádný prohlížeč."),
    QT_TRANSLATE_NOOP("Quodra", "Soubor %s nelze otevřít: systém k němu nenabídl žádný program."),
    QT_TRANSLATE_NOOP("Quodra", "Chybí soubor %1 (hledán v %2 a v %3), převody jsou vypnuté"),
    QT_TRANSLATE_NOOP("Quodra", "Soubor %1 se nepodařilo načíst, převody proto nebudou k dispozici."),
    QT_TRANSLATE_NOOP("Quodra", "Hledán byl v %1 a v %2."),
    // the notification area
    QT_TRANSLATE_NOOP("Quodra", "Minimalizovat do oznamovací oblasti"),
    QT_TRANSLATE_NOOP(
        "Quodra", "Zavřené nebo minimalizované okno zůstane běžet jako ikona v oznamovací oblasti panelu"),
    QT_TRANSLATE_NOOP("Quodra", "Zobrazit"),
    QT_TRANSLATE_NOOP("Quodra", "Konec"),
    QT_TRANSLATE_NOOP(
        "Quodra",
        "Tato plocha nemá oznamovací oblast (panel s ikonami aplikací), proto volba není k dispozici"),
    // the history of conversions
    QT_TRANSLATE_NOOP("Quodra", "Historie převodů"),
    QT_TRANSLATE_NOOP("Quodra", "Ukáže posledních 50 převodů; vybraný se znovu zobrazí v editorech"),
    QT_TRANSLATE_NOOP("Quodra", "Vymazat historii"),
    QT_TRANSLATE_NOOP("Quodra", "Odstraní všechny převody z historie"),
    QT_TRANSLATE_NOOP("Quodra", "Historie"),
    // the editors' context menu
    QT_TRANSLATE_NOOP("Quodra", "&Kopírovat"),
    QT_TRANSLATE_NOOP("Quodra", "&Vybrat vše"),
};

} // namespace
