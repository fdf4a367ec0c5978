/*
 * Fills a style combo box from a caption table and stores each style's engine name as item data;
 * the selection is read and set back by that name, and an unknown name falls back to the first
 * entry.
 */
#include "CodeStyleChoice.h"

#include "UiLanguage.h"

#include <QComboBox>

namespace {

struct StyleCaption
{
    TCodeStyle Style;
    const char *Delphi; // nullptr: the language lacks the style
    const char *CSharp;
};

const StyleCaption kStyleCaptions[] = {
    {csConcat, "Řetězce s plusy", "Řetězce s plusy"},
    {csBreaks, "Se zalomením (sLineBreak)", "Se zalomením (NewLine)"},
    {csLines, "Po řádcích (SQL.Add)", "Po řádcích (AppendLine)"},
    {csMultiline, "Víceřádkový (''')", "Surový (\"\"\")"},
    {csVerbatim, nullptr, "Doslovný (@\"…\")"},
};

} // namespace

void FillCodeStyleBox(QComboBox *aBox, TProgramovaciJazyk aLanguage)
{
    for (const StyleCaption &caption : kStyleCaptions) {
        // Pascal takes the Delphi captions and every other language the C# ones; a null caption
        // (csVerbatim under Pascal) leaves that style out.
        const char *text = aLanguage == plPascal ? caption.Delphi : caption.CSharp;
        if (!text)
            continue;
        const std::string_view name = QuodraEngine::CodeStyleName(caption.Style);
        aBox->addItem(UiLanguage::Tr(QString::fromUtf8(text)),
                      QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    aBox->setCurrentIndex(0);
}

TCodeStyle SelectedCodeStyle(const QComboBox *aBox)
{
    const QByteArray name = aBox->currentData().toString().toLatin1();
    // A name the engine does not parse yields csConcat.
    return QuodraEngine::ParseCodeStyle(
               std::string_view(name.constData(), static_cast<std::size_t>(name.size())))
        .value_or(csConcat);
}

void SelectCodeStyle(QComboBox *aBox, const QString &aName)
{
    const int index = aBox->findData(aName);
    // findData returns -1 for a name the box lacks, so the first item is chosen.
    aBox->setCurrentIndex(index >= 0 ? index : 0);
}
