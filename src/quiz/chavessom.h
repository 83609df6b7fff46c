#pragma once

#include <QString>

namespace marapa::quiz {

/// Where the quiz room keeps whether its sounds play ("1" or "0").
inline const QString kSecaoSomQuiz = QStringLiteral("Opções");
inline const QString kChaveSomQuiz = QStringLiteral("canal_01_som");

} // namespace marapa::quiz
