#include "languages.h"

#include <iterator>

extern const Translation kTranslationDe, kTranslationFr, kTranslationEs, kTranslationIt, kTranslationPtBR,
    kTranslationNl, kTranslationPl, kTranslationCs, kTranslationRu, kTranslationUk, kTranslationTr,
    kTranslationJa, kTranslationKo, kTranslationZhCN, kTranslationZhTW;

const Translation* const kTranslations[] = {
    &kTranslationDe, &kTranslationFr, &kTranslationEs, &kTranslationIt,   &kTranslationPtBR,
    &kTranslationNl, &kTranslationPl, &kTranslationCs, &kTranslationRu,   &kTranslationUk,
    &kTranslationTr, &kTranslationJa, &kTranslationKo, &kTranslationZhCN, &kTranslationZhTW,
};
const size_t kTranslationCount = std::size(kTranslations);
