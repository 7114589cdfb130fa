/*
 * Loads collision shapes from property-list files and checks the Box2D fixtures built from them.
 * Small helpers assemble the XML as text, the test fixture writes it below a temporary resource
 * root, and the cache loads it by its relative path. Results are read back from real bodies in a
 * b2World, while a log sink collects warnings so that tests can count the lines about each
 * rejected part. The cache, file settings and log sink are shared by the process, so set-up and
 * tear-down clear or restore them. The last test calls the point parser directly, without files.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/ShapeFileReader.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

// A whole shape file around the given bodies; metadata is left out when empty.
std::string plist(const std::string& bodies, const std::string& metadata = "") {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>bodies</key><dict>" + bodies + "</dict>";
    if (!metadata.empty()) text += "<key>metadata</key><dict>" + metadata + "</dict>";
    return text + "</dict></plist>\n";
}

// The radius is passed as text so that a test can supply a malformed number such as "1.5.2". The
// extra keys go inside the fixture entry, ahead of the radius; they can set a density or a
// position.
std::string circleBody(const std::string& name, const std::string& radius, const std::string& extra = "") {
    return "<key>" + name + "</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string>"
           "<key>fixtures</key><array><dict><key>fixture_type</key><string>CIRCLE</string>" + extra +
           "<key>circle_radius</key><real>" + radius + "</real></dict></array></dict>";
}

// Points are copied in unchanged, so a malformed one such as "{1;2}" reaches the parser.
std::string polygon(const std::vector<std::string>& points) {
    std::string text = "<array>";
    for (const std::string& p : points) text += "<string>" + p + "</string>";
    return text + "</array>";
}

// The body the main tests load: a circle, a polygon entry whose clockwise
// triangle and square are kept while its concave and nine-sided outlines are
// dropped, and an entry with a malformed vertex that is dropped whole.
const std::string kGem =
    "<key>gem</key><dict>"
    "<key>anchorpoint</key><string>{0.5,0.25}</string>"
    "<key>fixtures</key><array>"
    "<dict>"
    "<key>fixture_type</key><string>CIRCLE</string>"
    "<key>density</key><real>2</real><key>friction</key><real>0.5</real>"
    "<key>restitution</key><real>0.25</real>"
    "<key>filter_categoryBits</key><integer>2</integer><key>filter_maskBits</key><integer>65533</integer>"
    "<key>filter_groupIndex</key><integer>-3</integer><key>isSensor</key><false/>"
    "<key>circle_radius</key><real>16</real><key>circle_position</key><string>{ 32, -64 }</string>"
    "</dict>"
    "<dict>"
    "<key>fixture_type</key><string>POLYGON</string>"
    "<key>isSensor</key><true/>"
    "<key>polygons</key><array>" +
    polygon({"{-32,-32}", "{0,32}", "{32,-32}"}) +
    polygon({"{0,0}", "{64,0}", "{64,64}", "{0,64}"}) +
    polygon({"{0,0}", "{64,0}", "{16,16}", "{0,64}"}) +
    polygon({"{32,0}", "{25,20}", "{6,31}", "{-16,28}", "{-30,11}", "{-30,-11}", "{-16,-28}", "{6,-31}",
             "{25,-20}"}) +
    "</array></dict>"
    "<dict>"
    "<key>fixture_type</key><string>POLYGON</string>"
    "<key>polygons</key><array>" + polygon({"{0,0}", "{1;2}", "{0,1}"}) + "</array>"
    "</dict>"
    "</array></dict>";

// Gives each test its own world with one empty dynamic body at the origin. Bodies that tests
// create are never destroyed by hand, because the world frees them with itself.
class PhysicsShapeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Root and search paths must be read before the temporary root replaces them, as TearDown
        // needs the earlier values.
        savedRoot_ = FileUtils::getInstance().getResourceRoot();
        savedSearchPaths_ = FileUtils::getInstance().getSearchPaths();
        ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(root_.path().string()));
        // Forgets which once-only messages were already logged, so that the line counts do not
        // depend on the tests that ran before.
        Log::resetOnceMemory();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) lines_.push_back(text);
        });
        PhysicsShapeCache::getInstance().removeAllShapes();
        b2BodyDef def;
        // Box2D gives only dynamic bodies a mass computed from their fixtures, and the mass checks
        // depend on that.
        def.type = b2_dynamicBody;
        body_ = world_.CreateBody(&def);
    }

    void TearDown() override {
        PhysicsShapeCache::getInstance().removeAllShapes();
        // The sink captures this fixture and must not outlive it.
        Log::setSink(nullptr);
        FileUtils& files = FileUtils::getInstance();
        // Nothing is put back when no root was set before or when its folder no longer exists.
        if (!savedRoot_.empty() && std::filesystem::is_directory(savedRoot_)) {
            files.setResourceRoot(savedRoot_);
            for (const std::string& path : savedSearchPaths_) files.addSearchPath(path);
        }
    }

    // Returns the path relative to the resource root. That is the form the cache is given and the
    // one expected in its log lines.
    std::string write(const std::string& name, const std::string& text) {
        root_.write("cylinder/" + name, text);
        return "cylinder/" + name;
    }

    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    int linesMentioning(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // Box2D puts a new fixture at the head of the body's list, so the result runs from the newest
    // to the oldest. Tests should pick fixtures by type or sort what they compare, and not rely on
    // file order.
    std::vector<const b2Fixture*> fixtures() const {
        std::vector<const b2Fixture*> out;
        for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
        return out;
    }

    PhysicsShapeCache& cache_ = PhysicsShapeCache::getInstance();
    b2World world_{b2Vec2(0.f, -10.f)};
    b2Body* body_ = nullptr;
    TempFolder root_{"shapes"};
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
    std::vector<std::string> lines_;
};

TEST_F(PhysicsShapeCacheTest, BuildsTheNamedShapesFixturesInMetres) {
    ASSERT_TRUE(cache_.addShapesWithFile(write("gem.plist", plist(kGem, "<key>ptm_ratio</key><real>32</real>"))));
    ASSERT_TRUE(cache_.hasShape("gem"));
    EXPECT_EQ(cache_.anchorPointForShape("gem"), Vec2(0.5f, 0.25f));
    ASSERT_TRUE(cache_.addFixturesToBody(body_, "gem"));

    const b2Fixture* circle = nullptr;
    // Collected while walking the list and sorted afterwards, so the check does not depend on the
    // order of the fixtures.
    std::vector<int> polygonSizes;
    for (const b2Fixture* f : fixtures()) {
        if (f->GetType() == b2Shape::e_circle) {
            circle = f;
            continue;
        }
        ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
        const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
        polygonSizes.push_back(shape->m_count);
        EXPECT_TRUE(f->IsSensor());
        // The polygon entry sets only its sensor flag. Density 0, friction 0.2, category 1 and a
        // full mask are therefore the values used when keys are absent.
        EXPECT_FLOAT_EQ(f->GetDensity(), 0.f);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    }
    std::sort(polygonSizes.begin(), polygonSizes.end());
    // Only the triangle and the square are left of the four outlines. Both are listed clockwise in
    // the file, so that winding has to be accepted.
    EXPECT_EQ(polygonSizes, (std::vector<int>{3, 4}));

    ASSERT_NE(circle, nullptr);
    const auto* shape = static_cast<const b2CircleShape*>(circle->GetShape());
    // Lengths are divided by the file's ratio of 32: radius 16 becomes 0.5, and the position (32,
    // -64) becomes (1, -2).
    EXPECT_FLOAT_EQ(shape->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(shape->m_p.x, 1.f);
    EXPECT_FLOAT_EQ(shape->m_p.y, -2.f);
    EXPECT_FLOAT_EQ(circle->GetDensity(), 2.f);
    EXPECT_FLOAT_EQ(circle->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(circle->GetRestitution(), 0.25f);
    EXPECT_EQ(circle->GetFilterData().categoryBits, 2);
    // 65533 is 0xFFFD, every bit but the one worth 2. The mask thus leaves out the circle's own
    // category.
    EXPECT_EQ(circle->GetFilterData().maskBits, 0xFFFD);
    EXPECT_EQ(circle->GetFilterData().groupIndex, -3);
    EXPECT_FALSE(circle->IsSensor());
    // The mass comes from the circle alone, since the polygons have density 0.
    EXPECT_GT(body_->GetMass(), 0.f);

    // Each dropped part is reported once, naming where it was.
    EXPECT_EQ(linesMentioning("body 'gem' fixture 1 polygon 2: is not convex"), 1);
    // Nine points, one more than Box2D's default maximum for a polygon.
    EXPECT_EQ(linesMentioning("body 'gem' fixture 1 polygon 3: has more than 8 vertices"), 1);
    EXPECT_EQ(linesMentioning("body 'gem' fixture 2: vertex '{1;2}'"), 1);

    cache_.removeAllShapes();
    EXPECT_FALSE(cache_.hasShape("gem"));
}

// The radius stays at 32 pixels while the ratio changes. Without metadata the result is 1 metre,
// so the default ratio is 32; ratios of 64 and 16 give 0.5 and 2. The last case also shows that an
// integer element is accepted where the others use a real.
TEST_F(PhysicsShapeCacheTest, UsesTheFilesPixelsPerMetre) {
    struct Case {
        const char* metadata;
        float metres;
    };
    for (const Case& c : {Case{"", 1.f}, Case{"<key>ptm_ratio</key><real>64</real>", 0.5f},
                          Case{"<key>ptm_ratio</key><integer>16</integer>", 2.f}}) {
        SCOPED_TRACE(c.metadata);
        // Every pass rewrites the same file and loads the same shape name, so a later load has to
        // replace the earlier shape.
        ASSERT_TRUE(cache_.addShapesWithFile(write("ball.plist", plist(circleBody("ball", "32"), c.metadata))));
        b2BodyDef def;
        // A new body for each pass keeps the head of its fixture list free of shapes from earlier
        // passes.
        b2Body* body = world_.CreateBody(&def);
        ASSERT_TRUE(cache_.addFixturesToBody(body, "ball"));
        ASSERT_NE(body->GetFixtureList(), nullptr);
        EXPECT_FLOAT_EQ(body->GetFixtureList()->GetShape()->m_radius, c.metres);
    }
}

TEST_F(PhysicsShapeCacheTest, MissingOrBrokenFileLeavesItsShapesUnknown) {
    // Each file also holds an intact body, which must not be kept either.
    const std::string intact = circleBody("intact", "10");
    struct Case {
        const char* name;
        std::string text;
    };
    // In order: text that is not XML, an array as root, no bodies, a density that is a word, a
    // number with two dots, a category of 65536 when 16 bits end at 65535, a ratio of 0 that
    // lengths would be divided by, and a key with no value after it.
    const std::vector<Case> cases = {
        {"notxml.plist", "this is <not xml"},
        {"root.plist", "<?xml version=\"1.0\"?><array>" + intact + "</array>"},
        {"nobodies.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"density.plist", plist(intact + circleBody("bad", "10", "<key>density</key><real>heavy</real>"))},
        {"radius.plist", plist(intact + circleBody("bad", "1.5.2"))},
        {"category.plist", plist(intact + "<key>bad</key><dict><key>fixtures</key><array><dict>"
                                          "<key>filter_categoryBits</key><integer>65536</integer>"
                                          "</dict></array></dict>")},
        {"ratio.plist", plist(intact, "<key>ptm_ratio</key><real>0</real>")},
        {"dangling.plist", plist(intact + "<key>bad</key>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count below concerns one file only.
        lines_.clear();
        EXPECT_FALSE(cache_.addShapesWithFile(write(c.name, c.text)));
        // The intact body comes before the broken one in several files, so shapes read before the
        // error must be discarded too.
        EXPECT_FALSE(cache_.hasShape("intact"));
        EXPECT_EQ(linesMentioning(std::string("cylinder/") + c.name), 1);
    }

    lines_.clear();
    // For a file that does not exist only a lower bound on the log lines is checked, unlike the
    // exact count for broken files.
    EXPECT_FALSE(cache_.addShapesWithFile("cylinder/absent.plist"));
    EXPECT_GE(linesMentioning("cylinder/absent.plist"), 1);

    // A good file still loads after all that.
    EXPECT_TRUE(cache_.addShapesWithFile(write("good.plist", plist(intact))));
    EXPECT_TRUE(cache_.hasShape("intact"));
}

TEST_F(PhysicsShapeCacheTest, UnknownShapeAddsNothingAndIsReportedOnce) {
    ASSERT_TRUE(cache_.addShapesWithFile(write("gem.plist", plist(kGem))));
    EXPECT_FALSE(cache_.addFixturesToBody(body_, "jar_gold"));
    // The second request fails like the first but adds no log line; the count of 1 below covers
    // both.
    EXPECT_FALSE(cache_.addFixturesToBody(body_, "jar_gold"));
    // A caller cannot tell this result from a real anchor at (0, 0); hasShape answers that
    // question.
    EXPECT_EQ(cache_.anchorPointForShape("jar_gold"), Vec2(0.f, 0.f));
    EXPECT_FALSE(cache_.hasShape("jar_gold"));
    EXPECT_EQ(body_->GetFixtureList(), nullptr);
    EXPECT_EQ(linesMentioning("unknown shape 'jar_gold'"), 1);
    // The shape is known here, so it is the null body that makes the call fail.
    EXPECT_FALSE(cache_.addFixturesToBody(nullptr, "gem"));
}

// Box2D asserts when a fixture is created mid-step; the cache must refuse
// instead, as a contact callback is where a careless caller would do it.
TEST_F(PhysicsShapeCacheTest, RefusesToAddFixturesWhileTheWorldSteps) {
    ASSERT_TRUE(cache_.addShapesWithFile(write("ball.plist", plist(circleBody("ball", "32")))));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* other = world_.CreateBody(&def);
    ASSERT_TRUE(cache_.addFixturesToBody(body_, "ball"));
    // Both bodies sit at the origin with circles of radius 1 metre, so they overlap and the first
    // step begins exactly one contact.
    ASSERT_TRUE(cache_.addFixturesToBody(other, "ball"));

    struct Listener : b2ContactListener {
        b2Body* body = nullptr;
        int calls = 0;
        // Starts as true, so the final check passes only if the callback ran and the cache
        // returned false.
        bool added = true;
        // Box2D calls this from inside Step, while the world is locked against creating fixtures.
        void BeginContact(b2Contact*) override {
            ++calls;
            added = PhysicsShapeCache::getInstance().addFixturesToBody(body, "ball");
        }
    } listener;
    listener.body = body_;
    world_.SetContactListener(&listener);
    world_.Step(1.f / 60.f, 8, 3);
    // The listener is a local variable and the world outlives it, so the world must let go of it
    // here.
    world_.SetContactListener(nullptr);

    ASSERT_EQ(listener.calls, 1);
    EXPECT_FALSE(listener.added);
    // Only the circle added before the step is on the body.
    EXPECT_EQ(fixtures().size(), 1u);
}

// Box2D asserts when a dynamic body's fixtures leave it no positive
// rotational inertia about its centre (far-off or huge shapes, where float
// rounding eats it); such a shape is refused whole.
TEST_F(PhysicsShapeCacheTest, AShapeBox2DCannotGiveAMassIsRefusedWhole) {
    // With density 0 a fixture adds no mass, and the computation under test would have nothing to
    // go wrong with.
    const std::string density = "<key>density</key><real>1</real>";
    // "far" pairs a sound triangle with one that has a vertex about 4e20 pixels away. "huge" has a
    // radius just under the float limit of about 3.4e38; even after division by 32 its square
    // overflows. "offside" is a tiny circle whose centre is so distant that the squared distance
    // overflows.
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"far", "<key>far</key><dict><key>fixtures</key><array>"
                "<dict><key>fixture_type</key><string>POLYGON</string>" + density +
                "<key>polygons</key><array>" + polygon({"{0,0}", "{40,0}", "{0,40}"}) +
                polygon({"{-397777777777777777777,78}", "{-53,78}", "{-65.5,98}"}) + "</array></dict>"
                "</array></dict>"},
        {"huge", circleBody("huge", "3e38", density)},
        {"offside", circleBody("offside", "1", density + "<key>circle_position</key><string>{1e30,0}</string>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        ASSERT_TRUE(cache_.addShapesWithFile(write(std::string(c.name) + ".plist", plist(c.body))));
        EXPECT_FALSE(cache_.addFixturesToBody(body_, c.name));
        // For "far" this means that the sound first triangle must not stay on the body either.
        EXPECT_TRUE(fixtures().empty());
        EXPECT_EQ(linesMentioning(c.name), 1);
    }
    // A sound shape still goes on the same body.
    ASSERT_TRUE(cache_.addShapesWithFile(write("ball.plist", plist(circleBody("ball", "32", density)))));
    EXPECT_TRUE(cache_.addFixturesToBody(body_, "ball"));
    EXPECT_EQ(fixtures().size(), 1u);
}

TEST(ShapeFileReaderTest, ParsesPointStringsStrictly) {
    struct Case {
        const char* text;
        bool ok;
        Vec2 point;
    };
    // Spaces around the numbers and exponents are accepted. A wrong separator, a missing brace, a
    // third or empty coordinate, trailing characters, nan and a value beyond float range such as
    // 1e99 are refused.
    const Case cases[] = {
        {"{1,2}", true, {1.f, 2.f}},
        {"{ -1.5 , 2e1 }", true, {-1.5f, 20.f}},
        {"{1;2}", false, {}},
        {"{1,2", false, {}},
        {"1,2}", false, {}},
        {"{1,2,3}", false, {}},
        {"{,2}", false, {}},
        {"{1,2}x", false, {}},
        {"{1x,2}", false, {}},
        {"{nan,1}", false, {}},
        {"{1,1e99}", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A starting value that no case yields, so the check below can show that a failed parse
        // leaves the output untouched.
        Vec2 point(7.f, 7.f);
        EXPECT_EQ(ShapeFileReader::parsePoint(c.text, point), c.ok);
        EXPECT_EQ(point, c.ok ? c.point : Vec2(7.f, 7.f));
    }
}

} // namespace
