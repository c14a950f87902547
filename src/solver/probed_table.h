// Memory for the searches' large tables, the ones probed at random.
//
// A walk of millions of positions marks them in a table of tens of
// megabytes and looks into it at random places several times a position.
// With the system's small pages nearly every such look first walks the page
// tables as well; so tables of a large page or more are laid on large pages
// where the system offers them. Elsewhere, or when it says no, the table
// works the same on small pages. Any thread.
#pragma once

#include <cstddef>

namespace shunter {

// bytes of zeroed memory; throws std::bad_alloc when there is none.
void* allocateProbedTable(size_t bytes);
// Gives back what allocateProbedTable gave (nullptr does nothing).
void releaseProbedTable(void* table);

}  // namespace shunter
