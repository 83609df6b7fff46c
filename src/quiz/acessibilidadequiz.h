#pragma once

namespace marapa::quiz {

/// Makes the controls the quiz rooms paint themselves known to assistive technology: the chat
/// as a read-only text, the players bar as a table of nicknames and points, a styled message
/// (the question) as a label. Safe to call often.
void instalarAcessibilidadeQuiz();

} // namespace marapa::quiz
