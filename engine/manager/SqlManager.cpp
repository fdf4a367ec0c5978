/*
 * Keeps the options and the texts of the last conversion. Construction loads the keyword list and
 * builds the converter over it. Convert reads a file or the clipboard text, converts it through
 * Run, and hands the outcome to Record, which fills the source, working and per-language lists.
 * Convert and AnalyzaTextu dereference FConverter, so LoadKeywords must have succeeded first.
 */
#include "engine/SqlManager.h"

#include "TamoExecutable.h"
#include "TamoUtf8.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Replaces the list's contents by moving each string out of aLines, which are left moved-from.
void AssignLines(TStringList &aList, QuodraEngine::Lines &&aLines)
{
    aList.Clear();
    for (auto &line : aLines)
        aList.Add(std::move(line));
}

} // namespace

TSqlManager::TSqlManager()
{
    LoadKeywords(Tamo::ExecutableFolder() + "SQLkeywords.txt");
}

TSqlManager::TSqlManager(const std::string &aKeywordFile)
{
    LoadKeywords(aKeywordFile);
}

void TSqlManager::LoadKeywords(const std::string &aKeywordFile)
{
    FSqlKeywords.LoadFromFile(aKeywordFile);
    FConverter = std::make_unique<QuodraEngine::SqlConverter>(FSqlKeywords);
}

TSmerKonverze TSqlManager::Convert(TSmerKonverze aSmerKonverze, const std::u16string &aSoubor)
{
    std::u16string text;
    std::error_code error;
    const std::filesystem::path path(aSoubor);
    // A name that does not exist, or whose existence check fails, falls back to the clipboard;
    // with no reader set, the text stays empty.
    if (!aSoubor.empty() && std::filesystem::exists(path, error)) {
        TStringList file;
        file.LoadFromFile(Tamo::Utf16ToUtf8(aSoubor));
        text = file.Text();
    } else if (FClipboardText) {
        text = FClipboardText();
    }
    QuodraEngine::ConversionRequest request;
    request.Text = text;
    request.Kind = aSmerKonverze;
    request.Options = FOptions;
    QuodraEngine::ConversionOutcome outcome = QuodraEngine::Run(*FConverter, request);
    // Kind is read before Record moves the outcome away.
    const TSmerKonverze kind = outcome.Kind;
    Record(text, std::move(outcome));
    return kind;
}

void TSqlManager::Record(std::u16string_view aSource, QuodraEngine::ConversionOutcome &&aOutcome)
{
    FZdroj.SetText(std::u16string(aSource));
    AssignLines(FCil, std::move(aOutcome.Cil));
    // Only the lists of the performed kind are replaced; the others keep the texts of an earlier
    // conversion.
    switch (aOutcome.Kind) {
    case skSQL2Language:
        FFromSQL = true;
        FProgramovaciJazyk = plCSharp; // the C# pass runs last
        AssignLines(FCilDelphi, std::move(aOutcome.Delphi));
        AssignLines(FCilCSharp, std::move(aOutcome.CSharp));
        break;
    case skDelphi2SQL:
    case skCSharp2SQL:
        FFromSQL = false;
        FProgramovaciJazyk = aOutcome.Kind == skDelphi2SQL ? plPascal : plCSharp;
        AssignLines(FCilSQL, std::move(aOutcome.Sql));
        break;
    case skNone:
    case skAuto:
        break;
    }
}

TSmerKonverze TSqlManager::AnalyzaTextu(const std::u16string &aText)
{
    // An empty aText classifies the working text. A non-empty one that classifies as anything but
    // skNone becomes the working text.
    const TSmerKonverze kind = FConverter->Classify(aText.empty() ? FCil.Text() : aText, FOptions);
    if (kind != skNone && !aText.empty())
        FCil.SetText(aText);
    return kind;
}
