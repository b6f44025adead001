#pragma once

#include "CairoCalls.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

// Text layouts kept by a key in two generations: the older goes when the
// newer fills, and a layout found there moves to the newer, so the texts
// drawn lately stay however long the list runs. GUI thread only.
template <typename Key> class KeptLayouts
{
public:
    explicit KeptLayouts(std::size_t generation) : m_generation(generation) {}

    // The key's layout; `make` makes it the first time (null: none kept).
    template <typename Make> PangoLayout* Get(const Key& key, Make&& make)
    {
        const auto found = m_new.find(key);
        if(found != m_new.end()) {
            return found->second.get();
        }
        LayoutPtr layout;
        const auto old = m_old.find(key);
        if(old != m_old.end()) {
            layout = std::move(old->second);
            m_old.erase(old);
        } else {
            layout.reset(make());
            if(!layout) {
                return nullptr;
            }
        }
        if(m_new.size() >= m_generation) {
            m_old = std::move(m_new);
            m_new.clear();
        }
        return m_new.emplace(key, std::move(layout)).first->second.get();
    }
    void Clear()
    {
        m_new.clear();
        m_old.clear();
    }

private:
    struct Release
    {
        void operator()(PangoLayout* layout) const { g_object_unref(layout); }
    };
    using LayoutPtr = std::unique_ptr<PangoLayout, Release>;

    std::size_t m_generation;
    std::map<Key, LayoutPtr> m_new;
    std::map<Key, LayoutPtr> m_old;
};
