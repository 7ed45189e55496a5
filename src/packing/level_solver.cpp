/*
 * Looks for a way to finish a level by moving its real items on its real grids and undoing each
 * failed try. A breadth-first search runs over the arrangements of the sliding items; for each
 * one, a depth-first search with backtracking tries to pack the loose pieces. Both work on the
 * same grids, so the packing must undo its puts before the next arrangement is set up. The level's
 * state is saved when the search object is built and restored when it is destroyed. A separate
 * routine replays a found solution by item and grid index.
 */
#include "packing/level_solver.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>

#include "packing/game_level.h"
#include "packing/item.h"
#include "packing/items_grid.h"
#include "platform/engine/node.h"
#include "platform/tween/tween.h"

namespace Packing {

using namespace brindle;

namespace {

// Holds raw pointers into the level, which must outlive it and keep the same items and grids. The
// indices stored in steps are positions in items_ and grids_.
class Search {
public:
    Search(GameLevel& level, int64_t limit) : items_(level.Items()), grids_(level.Grids()), limit_(limit) {
        for (size_t i = 0; i < items_.size(); ++i) {
            // Animations in flight (pop-ins, snaps) end now, so every item stands where it goes.
            Tween::KillAll(items_[i]->node(), true);
            saved_.push_back({items_[i]->transform().position(), GridOf(*items_[i])});
            if (items_[i]->ItemBehaviour() == Item::ItemBehaviours::OnGrid)
                sliders_.push_back(static_cast<int32_t>(i));
            if (items_[i]->ItemBehaviour() == Item::ItemBehaviours::Default)
                pieces_.push_back(static_cast<int32_t>(i));
        }
        // The biggest pieces first: they have the fewest places and fail soonest.
        std::stable_sort(pieces_.begin(), pieces_.end(), [&](int32_t a, int32_t b) {
            return Cells(*items_[static_cast<size_t>(a)]) > Cells(*items_[static_cast<size_t>(b)]);
        });
    }

    // Needs three passes: an item can't go back while another still holds its cells, and
    // TryToPutItemOnGrid is given no cell, so the positions must be set before it is called.
    ~Search() {
        // Back as found: everything off the grids, at its place, and on its grid again.
        for (Item* item : items_)
            for (ItemsGrid* g : grids_) g->RemoveItemFromGrid(*item);
        for (size_t i = 0; i < items_.size(); ++i) items_[i]->transform().SetPosition(saved_[i].position);
        for (size_t i = 0; i < items_.size(); ++i)
            if (saved_[i].grid >= 0)
                grids_[static_cast<size_t>(saved_[i].grid)]->TryToPutItemOnGrid(*items_[i], nullptr, false);
    }

    LevelSolution Run() {
        LevelSolution out;
        for (int32_t p : pieces_) Lift(*items_[static_cast<size_t>(p)]);
        // Breadth first over the arrangements of the sliding items, fewest slides first.
        struct Node {
            std::vector<Vec3> positions;
            // Index into nodes, -1 for the start. An index stays good when the vector grows, where
            // a pointer would not.
            int parent = -1;
            SolutionStep step;
        };
        std::vector<Node> nodes;
        std::unordered_set<std::string> seen;
        nodes.push_back({Positions(), -1, {}});
        seen.insert(Key(nodes[0].positions));
        // nodes is both queue and history: new arrangements are appended while at walks forward,
        // and old ones are kept so the path can be traced back.
        for (size_t at = 0; at < nodes.size() && searched_ < limit_; ++at) {
            Arrange(nodes[at].positions);
            failed_.clear();
            std::vector<SolutionStep> puts;
            if (Pack(0, puts)) {
                std::vector<SolutionStep> shifts;
                // Follows parents from the solved arrangement to the start, which has no step of
                // its own. The shifts come out last first, hence the reverse.
                for (int n = static_cast<int>(at); nodes[static_cast<size_t>(n)].parent >= 0;
                     n = nodes[static_cast<size_t>(n)].parent)
                    shifts.push_back(nodes[static_cast<size_t>(n)].step);
                std::reverse(shifts.begin(), shifts.end());
                out.solved = true;
                out.steps = shifts;
                out.steps.insert(out.steps.end(), puts.begin(), puts.end());
                break;
            }
            for (int32_t p : pieces_) Lift(*items_[static_cast<size_t>(p)]);
            for (size_t s = 0; s < sliders_.size(); ++s) {
                Item& item = *items_[static_cast<size_t>(sliders_[s])];
                const int32_t g = GridOf(item);
                if (g < 0) continue;
                ItemsGrid& grid = *grids_[static_cast<size_t>(g)];
                const Vec3 from = item.transform().position();
                // The run is measured with the item off its grid; it then goes back so that it is
                // in the way of the sliders measured after it.
                grid.RemoveItemFromGrid(item);
                const ItemMovementData run = grid.CalculateItemMovementData(item);
                grid.TryToPutItemOnGrid(item, nullptr, false);
                const float a = grid.CellSide();
                std::vector<Vec3> targets;
                // Stops lie one cell apart, without the one where the item stands. With a cell
                // side of 1, a run from 0 to 2 and the item at 1, the targets are 0 and 2. The
                // hundredth of a cell keeps float error from dropping the last stop.
                for (float x = run.Min.x; x <= run.Max.x + a * 0.01f; x += a)
                    if (std::fabs(x - from.x) > a * 0.01f) targets.push_back({x, from.y, from.z});
                for (float y = run.Min.y; y <= run.Max.y + a * 0.01f; y += a)
                    if (std::fabs(y - from.y) > a * 0.01f) targets.push_back({from.x, y, from.z});
                for (const Vec3& t : targets) {
                    std::vector<Vec3> next = nodes[at].positions;
                    next[s] = t;
                    // Marked as seen when queued, so an arrangement enters once, by a path with
                    // the fewest slides.
                    if (!seen.insert(Key(next)).second) continue;
                    nodes.push_back({std::move(next),
                                     static_cast<int>(at),
                                     {SolutionStep::Kind::Shift, sliders_[s], g, t}});
                }
            }
        }
        out.searched = searched_;
        return out;
    }

private:
    struct Saved {
        Vec3 position;
        int32_t grid;
    };

    static int Cells(const Item& item) {
        return static_cast<int>(std::count(item.CellsMask().begin(), item.CellsMask().end(), true));
    }

    int32_t GridOf(const Item& item) const {
        for (size_t g = 0; g < grids_.size(); ++g)
            for (const Cell& c : grids_[g]->cells())
                if (c.Item.get() == &item) return static_cast<int32_t>(g);
        return -1;
    }

    void Lift(Item& item) const {
        for (ItemsGrid* g : grids_) g->RemoveItemFromGrid(item);
    }

    std::vector<Vec3> Positions() const {
        std::vector<Vec3> out;
        for (int32_t s : sliders_) out.push_back(items_[static_cast<size_t>(s)]->transform().position());
        return out;
    }

    // Positions rounded to hundredths of a unit: slides move by whole cells, so this tells
    // arrangements apart without float noise.
    static std::string Key(const std::vector<Vec3>& positions) {
        // A slider at (1.25, -0.5) adds "125,-50;". z is left out because slides keep it.
        std::string key;
        for (const Vec3& p : positions)
            key +=
                std::to_string(std::lround(p.x * 100)) + "," + std::to_string(std::lround(p.y * 100)) + ";";
        return key;
    }

    // All sliders come off before the first goes back, since one may be bound for cells another is
    // leaving. Each lands on the first grid of its size class that accepts it.
    void Arrange(const std::vector<Vec3>& positions) {
        for (int32_t s : sliders_) Lift(*items_[static_cast<size_t>(s)]);
        for (size_t s = 0; s < sliders_.size(); ++s) {
            Item& item = *items_[static_cast<size_t>(sliders_[s])];
            item.transform().SetPosition(positions[s]);
            for (ItemsGrid* g : grids_)
                if (g->GridSize() == item.GridSize() && g->TryToPutItemOnGrid(item, nullptr, false)) break;
        }
    }

    // Which item fills a cell doesn't matter: depth fixes the pieces still to place, so free or
    // taken is enough. At depth 2, a single grid of four cells with only the first taken gives
    // "2:1000".
    std::string Occupancy(size_t depth) const {
        std::string key = std::to_string(depth) + ":";
        for (ItemsGrid* g : grids_)
            for (const Cell& c : g->cells()) key += c.Item ? '1' : '0';
        return key;
    }

    int FreeCells(GridsSizes size) const {
        int free = 0;
        for (ItemsGrid* g : grids_) {
            if (g->GridSize() != size) continue;
            for (int32_t r = 0; r < g->Rows(); ++r)
                for (int32_t c = 0; c < g->Columns(); ++c)
                    if (g->IsUsable(c, r) && !g->ItemAt(c, r)) ++free;
        }
        return free;
    }

    // Whether the cells left of each size class can still hold the pieces left of it.
    bool RoomLeft(size_t depth) const {
        // Compares cell counts only, so true does not promise a fit. Two pieces of 3 cells with 5
        // free cells of their size need 6, and the branch is dropped before anything is placed.
        for (size_t k = depth; k < pieces_.size(); ++k) {
            const GridsSizes size = items_[static_cast<size_t>(pieces_[k])]->GridSize();
            int need = 0;
            for (size_t j = depth; j < pieces_.size(); ++j)
                if (items_[static_cast<size_t>(pieces_[j])]->GridSize() == size)
                    need += Cells(*items_[static_cast<size_t>(pieces_[j])]);
            if (need > FreeCells(size)) return false;
        }
        return true;
    }

    // Tries pieces_[depth] in each spot that fits and recurses for the rest. On true the pieces
    // stay on the grids and puts lists them in order; on false the grids, positions and puts are
    // as they were on entry.
    bool Pack(size_t depth, std::vector<SolutionStep>& puts) {
        // Tested before the limit, so a last piece placed with the final allowed try still counts
        // as solved.
        if (depth == pieces_.size()) return true;
        if (searched_ >= limit_ || !RoomLeft(depth)) return false;
        const std::string key = Occupancy(depth);
        if (failed_.count(key)) return false;
        Item& item = *items_[static_cast<size_t>(pieces_[depth])];
        // The anchor is the first covered cell: the piece's place is where that cell's centre lands.
        Vec2 anchor{};
        for (int32_t i = 0; i < static_cast<int32_t>(item.CellsMask().size()); ++i)
            if (item.CellsMask()[static_cast<size_t>(i)]) {
                // The mask runs row by row: with width 3, index 4 is column 1, row 1.
                anchor = {static_cast<float>(i % item.Width()), static_cast<float>(i / item.Width())};
                break;
            }
        for (size_t g = 0; g < grids_.size(); ++g) {
            ItemsGrid& grid = *grids_[g];
            if (grid.GridSize() != item.GridSize()) continue;
            const float a = grid.CellSide();
            for (int32_t r = 0; r < grid.Rows(); ++r)
                for (int32_t c = 0; c < grid.Columns(); ++c) {
                    const Vec3 centre = grid.CellToWorldPosition(c, r);
                    // Finds the item position that brings the anchor's centre onto this cell's
                    // centre. With side 1, centre x 2.5, anchor column 1 and offset x -0.5, the
                    // item goes to 2.5 - (1 - 0.5) = 2.
                    const Vec3 at{centre.x - a * (anchor.x + item.GridOffset().x),
                                  centre.y - a * (anchor.y + item.GridOffset().y), centre.z};
                    if (!grid.WillItemFitOnPosition(at, item)) continue;
                    const Vec3 before = item.transform().position();
                    item.transform().SetPosition(at);
                    if (!grid.TryToPutItemOnGrid(item, nullptr, false)) {
                        item.transform().SetPosition(before);
                        continue;
                    }
                    ++searched_;
                    puts.push_back({SolutionStep::Kind::Put, pieces_[depth], static_cast<int32_t>(g),
                                    item.transform().position()});
                    if (Pack(depth + 1, puts)) return true;
                    puts.pop_back();
                    grid.RemoveItemFromGrid(item);
                    item.transform().SetPosition(before);
                    // Leaves before the insert below: a search cut short by the limit proves
                    // nothing, so it must not be remembered as a failure.
                    if (searched_ >= limit_) return false;
                }
        }
        failed_.insert(key);
        return false;
    }

    std::vector<Item*> items_;
    std::vector<ItemsGrid*> grids_;
    std::vector<Saved> saved_;
    std::vector<int32_t> sliders_;
    std::vector<int32_t> pieces_;
    std::unordered_set<std::string> failed_;
    // Counts pieces placed, including those taken back; an arrangement of sliders that RoomLeft
    // rejects at once adds nothing.
    int64_t searched_ = 0;
    int64_t limit_;
};

}  // namespace

LevelSolution LevelSolver::Solve(GameLevel& level, int64_t maxArrangements) {
    Search search(level, maxArrangements);
    return search.Run();
}

// An unsolved solution changes nothing. If a step fails, the moves made before it stay, so the
// level may be left partly filled.
bool LevelSolver::Apply(GameLevel& level, const LevelSolution& solution) {
    if (!solution.solved) return false;
    const std::vector<Item*> items = level.Items();
    const std::vector<ItemsGrid*> grids = level.Grids();
    for (Item* item : items) {
        Tween::KillAll(item->node(), true);
        // Furniture all comes off first so that pieces already placed can't block the steps;
        // sliding items keep their cells until their own step.
        if (item->ItemBehaviour() != Item::ItemBehaviours::Default) continue;
        for (ItemsGrid* g : grids) g->RemoveItemFromGrid(*item);
    }
    for (const SolutionStep& step : solution.steps) {
        if (step.item < 0 || static_cast<size_t>(step.item) >= items.size() || step.grid < 0 ||
            static_cast<size_t>(step.grid) >= grids.size())
            return false;
        Item& item = *items[static_cast<size_t>(step.item)];
        ItemsGrid& grid = *grids[static_cast<size_t>(step.grid)];
        grid.RemoveItemFromGrid(item);
        item.node().SetActive(true);
        item.transform().SetPosition(step.position);
        if (!grid.TryToPutItemOnGrid(item, nullptr, false)) return false;
        item.SetState(Item::States::OnGrid);
    }
    return true;
}

}  // namespace Packing
