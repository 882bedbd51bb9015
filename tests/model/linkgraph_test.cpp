// The link graph: adjacency in link order, the topological order, and the marks of the links and
// nodes that lie on cycles.

#include "model/linkgraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <string>
#include <vector>

using namespace vantrel;

namespace {

struct OrderCase {
    const char* name;
    int nodes;
    std::vector<TGraphLink> links;
    std::vector<int> cycleLinks; // numbers of the links on a cycle
    std::vector<int> cycleNodes;
};

class LinkOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LinkOrder, PutsEveryLinkOffCyclesForwardAndMarksTheRest)
{
    const OrderCase& c = GetParam();
    TLinkGraph graph(c.nodes, c.links);
    const std::vector<int> order = graph.Order();

    // Every node once.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(static_cast<size_t>(c.nodes));
    for (int n = 0; n < c.nodes; ++n)
        all[static_cast<size_t>(n)] = n;
    EXPECT_EQ(sorted, all);

    std::vector<int> position(static_cast<size_t>(c.nodes));
    for (size_t i = 0; i < order.size(); ++i)
        position[static_cast<size_t>(order[i])] = static_cast<int>(i);
    std::vector<int> cycleLinks;
    for (int l = 0; l < graph.LinkCount(); ++l) {
        const TGraphLink& link = graph.Link(l);
        if (graph.LinkOnCycle(l)) {
            cycleLinks.push_back(l);
            continue;
        }
        const bool valid = link.From >= 0 && link.From < c.nodes && link.To >= 0 && link.To < c.nodes;
        if (valid)
            EXPECT_LT(position[static_cast<size_t>(link.From)], position[static_cast<size_t>(link.To)]) << "link " << l;
    }
    EXPECT_EQ(cycleLinks, c.cycleLinks);
    std::vector<int> cycleNodes;
    for (int n = 0; n < c.nodes; ++n) {
        if (graph.NodeOnCycle(n))
            cycleNodes.push_back(n);
    }
    EXPECT_EQ(cycleNodes, c.cycleNodes);
    EXPECT_EQ(graph.HasCycle(), !c.cycleLinks.empty());
}

const OrderCase kOrders[] = {
    {"Empty", 0, {}, {}, {}},
    {"NodesWithoutLinks", 3, {}, {}, {}},
    {"ChainAgainstNumbering", 4, {{3, 2}, {2, 1}, {1, 0}}, {}, {}},
    {"Diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {}, {}},
    {"TwiceTheSameLink", 2, {{0, 1}, {0, 1}}, {}, {}},
    {"LinkToItself", 2, {{0, 1}, {1, 1}}, {1}, {1}},
    {"TwoNodeCycle", 2, {{0, 1}, {1, 0}}, {0, 1}, {0, 1}},
    // 0 -> 1 -> 2 -> 3 -> 1, 3 -> 4: the links into and out of the cycle stay in the order.
    {"CycleWithLinksInAndOut", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {3, 4}}, {1, 2, 3}, {1, 2, 3}},
    // Two cycles joined by a link that lies on neither.
    {"TwoCyclesJoined", 4, {{0, 1}, {1, 0}, {1, 2}, {2, 3}, {3, 2}}, {0, 1, 3, 4}, {0, 1, 2, 3}},
    {"NodesOutsideTheGraphAreLeftOut", 2, {{0, 5}, {-1, 1}, {0, 1}}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(LinkGraph, LinkOrder, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

std::vector<std::pair<int, int>> LinksAndNodes(std::span<const TGraphAdjacent> AAdjacency)
{
    std::vector<std::pair<int, int>> result;
    for (const TGraphAdjacent& adjacent : AAdjacency)
        result.emplace_back(adjacent.Link, adjacent.Node);
    return result;
}

TEST(LinkGraph, ListsTheLinksOfANodeInLinkOrderWithTheirOtherEnds)
{
    TLinkGraph graph(3, {{0, 2}, {1, 2}, {0, 1}, {0, 2}});
    EXPECT_EQ(LinksAndNodes(graph.Out(0)), (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {3, 2}}));
    EXPECT_EQ(LinksAndNodes(graph.In(2)), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {3, 0}}));
    EXPECT_TRUE(graph.In(0).empty());
    // Node after node in one adjacency: node 1's incoming link follows node 0's (none).
    EXPECT_EQ(graph.InStart(1), 0);
    EXPECT_EQ(graph.InStart(2), 1);
    EXPECT_EQ(graph.InStart(3), 4);
    EXPECT_EQ(LinksAndNodes(graph.AllIn().subspan(1, 3)), LinksAndNodes(graph.In(2)));
}

TEST(LinkGraph, KeepsTheNumberingWhereTheLinksAllowIt)
{
    // Forward links only: the numbering itself.
    TLinkGraph forward(5, {{0, 3}, {1, 2}, {2, 4}, {0, 1}});
    EXPECT_EQ(forward.Order(), (std::vector<int>{0, 1, 2, 3, 4}));
    // 3 -> 1 holds 1 back until 3 is placed; 1 then comes right after it, and 2 (released by 1)
    // after 1, before 4.
    TLinkGraph backward(5, {{3, 1}, {1, 2}, {0, 3}, {2, 4}});
    EXPECT_EQ(backward.Order(), (std::vector<int>{0, 3, 1, 2, 4}));
}

TEST(LinkGraph, AMillionLinksInOneCycleNeedNoDeepStack)
{
    // Found without recursion: a recursive walk would need a stack frame per link.
    constexpr int kNodes = 1000000;
    std::vector<TGraphLink> links;
    links.reserve(kNodes);
    for (int n = 0; n + 1 < kNodes; ++n)
        links.push_back({n, n + 1});
    links.push_back({kNodes - 1, 0});
    TLinkGraph graph(kNodes, std::move(links));
    EXPECT_EQ(graph.Order().size(), static_cast<size_t>(kNodes));
    EXPECT_TRUE(graph.HasCycle());
    EXPECT_TRUE(graph.LinkOnCycle(0));
    EXPECT_TRUE(graph.LinkOnCycle(kNodes - 1));
    EXPECT_TRUE(graph.NodeOnCycle(kNodes / 2));
}

} // namespace
