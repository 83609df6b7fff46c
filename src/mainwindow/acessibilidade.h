#pragma once

namespace marapa::janelas {

/// Makes the controls this folder paints itself known to assistive technology: the picture
/// control as a graphic, the room list as a list whose entries are items that can be chosen
/// (press) or asked for their menu, the status strip as a status bar, an Anunciador as a
/// notification. Safe to call often.
void instalarAcessibilidade();

} // namespace marapa::janelas
