#include "engine/ConversionRequest.h"

#include "recognition/SmartReadingHint.h"

#include <utility>

namespace QuodraEngine {

namespace {

SmartReadingSuggestion Suggest(std::u16string_view aTrimmed, TSmerKonverze aVerdict,
                               const ConversionOptions &aOptions)
{
    SmartReadingSuggestion suggestion;
    if (aOptions.ChytreCteni)
        return suggestion;
    suggestion.SpoiledCode = CodeTheClassicReadingSpoils(aTrimmed, aVerdict);
    // With SQL recognition on, the smart reading tells SQL from other text by its shape.
    if (!suggestion.SpoiledCode && aOptions.RozpoznavatSQL)
        suggestion.SmartVerdict = SmartVerdictDiffering(aTrimmed, aVerdict);
    return suggestion;
}

} // namespace

ConversionOutcome Run(const SqlConverter &aConverter, const ConversionRequest &aRequest)
{
    ConversionOutcome outcome;
    TSmerKonverze kind = aRequest.Kind;
    if (aRequest.Classify) {
        const std::u16string_view trimmed = Trimmed(aRequest.Text);
        outcome.Verdict = trimmed.empty() ? skNone : aConverter.Classify(trimmed, aRequest.Options);
        if (!trimmed.empty())
            outcome.Suggestion = Suggest(trimmed, outcome.Verdict, aRequest.Options);
        if (kind == skAuto)
            kind = outcome.Verdict;
    }
    if (!aRequest.Convert) {
        return outcome;
    }
    outcome.Converted = true;
    if (aRequest.Sink) {
        outcome.Kind = aConverter.ConvertText(aRequest.Text, kind, aRequest.SinkLanguage, aRequest.Options,
                                              aRequest.Sink);
        return outcome;
    }
    if (kind == skSQL2Language && !(aRequest.WriteDelphi && aRequest.WriteCSharp)) {
        // Only the languages asked for: the code of the SQL shown, in other styles.
        outcome.Kind = aRequest.Text.empty() ? skNone : skSQL2Language;
        if (outcome.Kind == skSQL2Language && aRequest.WriteDelphi)
            outcome.Delphi = aConverter.WriteCode(aRequest.Text, plPascal, aRequest.Options);
        if (outcome.Kind == skSQL2Language && aRequest.WriteCSharp)
            outcome.CSharp = aConverter.WriteCode(aRequest.Text, plCSharp, aRequest.Options);
        return outcome;
    }
    ConversionResult result = aConverter.Convert(aRequest.Text, kind, aRequest.Options);
    outcome.Kind = result.Kind;
    outcome.Cil = std::move(result.Cil);
    outcome.Delphi = std::move(result.CilDelphi);
    outcome.CSharp = std::move(result.CilCSharp);
    outcome.Sql = std::move(result.CilSQL);
    if (aRequest.OtherLanguage && (outcome.Kind == skDelphi2SQL || outcome.Kind == skCSharp2SQL)) {
        // Both code editors then hold the query just shown: the source's language shows
        // the source, the other one this SQL as its own code, in its style.
        const TProgramovaciJazyk other = outcome.Kind == skDelphi2SQL ? plCSharp : plPascal;
        Lines &code = other == plPascal ? outcome.Delphi : outcome.CSharp;
        code = aConverter.WriteCode(JoinLines(outcome.Sql), other, aRequest.Options);
    }
    return outcome;
}

} // namespace QuodraEngine
