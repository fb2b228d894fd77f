#pragma once

// What screen readers see of tvxHeader: its view as a row of column
// headers, each named by its title, in the order they are shown. A plain
// QHeaderView on its own shows them nothing.
namespace tvxHeaderAccessible {

// Makes it so for every header; once is enough.
void install();

} // namespace tvxHeaderAccessible
