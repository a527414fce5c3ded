#pragma once

/// Icon of the buttons that open a row's further data: the information buttons of the activity
/// pages, the partners buttons and the element-type buttons of page 209.
inline constexpr int IDI_INFORMACION = 227;
