#include "system/virtualKeys.h"

#include <array>
#include <utility>

namespace {

// Codes whose Qt key is not their own number. Letters, digits and space share
// their numbers with Qt's keys; function keys run in one row on both sides.
constexpr std::array<std::pair<int, int>, 36> kKeys = {{
    {8, Qt::Key_Backspace},  {9, Qt::Key_Tab},        {12, Qt::Key_Clear},      {13, Qt::Key_Return},
    {16, Qt::Key_Shift},     {17, Qt::Key_Control},   {18, Qt::Key_Alt},        {19, Qt::Key_Pause},
    {20, Qt::Key_CapsLock},  {27, Qt::Key_Escape},    {33, Qt::Key_PageUp},     {34, Qt::Key_PageDown},
    {35, Qt::Key_End},       {36, Qt::Key_Home},      {37, Qt::Key_Left},       {38, Qt::Key_Up},
    {39, Qt::Key_Right},     {40, Qt::Key_Down},      {41, Qt::Key_Select},     {42, Qt::Key_Print},
    {43, Qt::Key_Execute},   {44, Qt::Key_SysReq},    {45, Qt::Key_Insert},     {46, Qt::Key_Delete},
    {47, Qt::Key_Help},      {91, Qt::Key_Meta},      {93, Qt::Key_Menu},       {95, Qt::Key_Sleep},
    {144, Qt::Key_NumLock},  {145, Qt::Key_ScrollLock}, {106, Qt::Key_Asterisk}, {107, Qt::Key_Plus},
    {109, Qt::Key_Minus},    {110, Qt::Key_Period},   {111, Qt::Key_Slash},     {13, Qt::Key_Enter},
}};

constexpr int kNumpad0 = 96;
constexpr int kF1 = 112;
constexpr int kF24 = 135;

} // namespace

namespace virtualKeys {

int fromQtKey(int qtKey, bool keypad)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || qtKey == Qt::Key_Space)
        return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? kNumpad0 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kF1 + (qtKey - Qt::Key_F1);
    // The keypad's operators have codes of their own; the same characters
    // elsewhere on the keyboard do not.
    const bool keypadOnly = qtKey == Qt::Key_Asterisk || qtKey == Qt::Key_Plus || qtKey == Qt::Key_Minus
                            || qtKey == Qt::Key_Period || qtKey == Qt::Key_Slash;
    if (keypadOnly && !keypad)
        return 0;
    for (const auto& [code, key] : kKeys)
        if (key == qtKey)
            return code;
    return 0;
}

Qt::Key toQtKey(int code)
{
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == Space)
        return Qt::Key(code);
    if (code >= kNumpad0 && code <= kNumpad0 + 9)
        return Qt::Key(Qt::Key_0 + (code - kNumpad0));
    if (code >= kF1 && code <= kF24)
        return Qt::Key(Qt::Key_F1 + (code - kF1));
    for (const auto& [c, key] : kKeys)
        if (c == code)
            return Qt::Key(key);
    return Qt::Key_unknown;
}

} // namespace virtualKeys
