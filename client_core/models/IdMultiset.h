#pragma once

#include <vector>

namespace sarvik::client {

// Ids held by a table, each as often as rows hold it, in one sorted array:
// asked for by binary search and changed a batch at a time in one pass, so
// that a live table's stream of rows costs no allocation per row.
class IdMultiset
{
public:
    bool contains(int id) const;
    void reserve(int count);
    void clear() { _ids.clear(); }
    // Both take the batch in any order and leave it sorted.
    void add(std::vector<int>& ids);
    // One occurrence per id of the batch; ids not held are passed over.
    void remove(std::vector<int>& ids);

private:
    std::vector<int> _ids;
    std::vector<int> _scratch;
};

} // namespace sarvik::client
