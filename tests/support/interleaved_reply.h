// A read reply from the unit that lands in the middle of an edit. While one is installed,
// every edit of a watched parameter that goes through the store's MarkAndStore has the
// unit's value of that parameter applied by the receiver once the record is marked and
// before the edit's value is stored; Land() applies it at any other point a test chooses
// (for example while the edit's notification is being posted). The test then checks that
// the edit, not the unit's older value, stands in the table with its send mark.
#pragma once

#include "device/link/link_receiver.h"
#include "device/params/param_store.h"

#include <cstdint>
#include <map>

namespace support {

class InterleavedReadReply {
public:
    // The unit's value of each watched parameter.
    explicit InterleavedReadReply(std::map<int, std::uint16_t> unitValues) : m_unit(std::move(unitValues))
    {
        SetStoreHookForTesting([this](StoreStep step, int number) {
            if (step == StoreStep::EditMarked)
                Land(number);
        });
    }
    ~InterleavedReadReply() { SetStoreHookForTesting(nullptr); }
    InterleavedReadReply(const InterleavedReadReply&) = delete;
    InterleavedReadReply& operator=(const InterleavedReadReply&) = delete;

    // The read reply for one watched parameter arrives now.
    void Land(int number)
    {
        const auto it = m_unit.find(number);
        if (it == m_unit.end())
            return;
        ApplyLinkReply(LinkReply{reply::Values{{ParamItem{number, it->second}}}});
        ++m_landed[number];
    }
    // The read replies for every watched parameter arrive now.
    void LandAll()
    {
        for (const auto& [number, value] : m_unit)
            Land(number);
    }
    // Replies that landed while parameter `number` was being edited.
    int Landed(int number) const
    {
        const auto it = m_landed.find(number);
        return it == m_landed.end() ? 0 : it->second;
    }

private:
    std::map<int, std::uint16_t> m_unit;
    std::map<int, int> m_landed;
};

}  // namespace support
