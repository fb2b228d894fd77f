#pragma once

// Every paper size the envelope formats ask for, and A4: the Windows
// paper-size code and the PWG media name of the same size.
namespace papersizes {

struct PaperSize
{
    int code;
    const char* media;
};

inline constexpr PaperSize kAll[] = {
    {27, "iso_dl_110x220mm"},          {30, "iso_c4_229x324mm"},          {28, "iso_c5_162x229mm"},
    {31, "iso_c6_114x162mm"},          {32, "iso_c6c5_114x229mm"},        {36, "om_italian_110x230mm"},
    {20, "na_number-10_4.125x9.5in"},  {38, "na_personal_3.625x6.5in"},   {37, "na_monarch_3.875x7.5in"},
    {19, "na_number-9_3.875x8.875in"}, {21, "na_number-11_4.5x10.375in"}, {9, "iso_a4_210x297mm"},
};

} // namespace papersizes
