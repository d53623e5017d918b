#include "models/IdMultiset.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace sarvik::client {

bool IdMultiset::contains(int id) const
{
    // A live id is larger than every held one: no search.
    if (_ids.empty() || id > _ids.back() || id < _ids.front())
        return false;
    return std::binary_search(_ids.cbegin(), _ids.cend(), id);
}

void IdMultiset::reserve(int count)
{
    _ids.reserve(size_t(count));
    _scratch.reserve(size_t(count));
}

void IdMultiset::add(std::vector<int>& ids)
{
    if (ids.empty())
        return;
    if (!std::is_sorted(ids.cbegin(), ids.cend()))
        std::sort(ids.begin(), ids.end());
    if (_ids.empty() || ids.front() >= _ids.back()) {
        _ids.insert(_ids.end(), ids.cbegin(), ids.cend());
        return;
    }
    _scratch.clear();
    std::merge(_ids.cbegin(), _ids.cend(), ids.cbegin(), ids.cend(), std::back_inserter(_scratch));
    _ids.swap(_scratch);
}

void IdMultiset::remove(std::vector<int>& ids)
{
    if (ids.empty())
        return;
    if (!std::is_sorted(ids.cbegin(), ids.cend()))
        std::sort(ids.begin(), ids.end());
    // The oldest rows go, as a rule the smallest ids: cut off at the front.
    if (ids.size() <= _ids.size() && std::equal(ids.cbegin(), ids.cend(), _ids.cbegin())) {
        _ids.erase(_ids.begin(), _ids.begin() + std::ptrdiff_t(ids.size()));
        return;
    }
    _scratch.clear();
    std::set_difference(_ids.cbegin(), _ids.cend(), ids.cbegin(), ids.cend(), std::back_inserter(_scratch));
    _ids.swap(_scratch);
}

} // namespace sarvik::client
