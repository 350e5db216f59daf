/*
 * Tests the classes behind the library's host interface directly, without a simulator: message
 * formatting and contexts, the error manager proxy, thread contexts, the host's data, node names,
 * file names and case folding. Callbacks are captureless lambdas turned into plain function
 * pointers, so what they share with a test lies in static variables or arrives through a pointer
 * argument. Most tests first look at the answer without a callback, then install one by its number
 * and look again.
 */
#include "interface/host/messages.h"
#include "interface/host/parameter_map.h"

#include <gmock/gmock.h>

#include <cmath>

namespace pellam {
namespace {

using testing::ElementsAre;
using testing::Pair;

template <class Function>
void install(host_interface& host, std::uint32_t id, Function* function)
{
    // The cast drops the function's type, so nothing checks the signature. It has to be the one
    // host_interface calls for that id.
    host.set_hook(id, reinterpret_cast<void*>(function));
}

struct unwritable {
    const char* thrown;
};

std::ostream& operator<<(std::ostream& /*out*/, unwritable value)
{
    // Streaming this type always throws: the given text as a std::string, or std::bad_alloc when
    // there is none.
    if (value.thrown)
        throw std::string(value.thrown);
    throw std::bad_alloc();
}

TEST(FormatMessage, FillsPlaceholdersAsAStreamWouldWriteTheArguments)
{
    // $1 becomes X, $$ a single dollar and $9, which has no argument, nothing. The dollar at the
    // end stays as it is.
    EXPECT_EQ(format_message("a$1b$$c$9d$", "X"), "aXb$cd$");
    // $0 also vanishes, $$1 gives the text $1 because the pair is taken first, and $x is no
    // placeholder and is kept.
    EXPECT_EQ(format_message("$0|$$1|$x|$1$1", 7), "|$1|$x|77");
    // Numbers have a stream's default six significant digits, and true is written as 1.
    EXPECT_EQ(format_message("$3 $2 $1", 1e9, true, 0.12345678), "0.123457 1 1e+09");

    // A string thrown while an argument is written replaces the whole message, including the part
    // before the placeholder. The text "hidden" is exchanged for a fixed sentence, and any
    // exception that is no string gives "unknown".
    EXPECT_EQ(format_message("a $1", unwritable{"secret"}), "secret");
    EXPECT_EQ(format_message("a $1", unwritable{"hidden"}), "Details not available for encrypted input");
    EXPECT_EQ(format_message("a $1", unwritable{nullptr}), "unknown");
}

TEST(Messages, ABatchRegistersItsContextUnderItsNameOnce)
{
    static message_context answer = 0;
    static std::vector<std::pair<std::string, message_context>> registered;
    const auto registrations = [](message_context given) {
        answer = given;
        registered.clear();
        host_interface host("m");
        install(
            host, 28, +[](const char* name, message_context parent) {
                registered.emplace_back(name, parent);
                return answer;
            });
        // The second call must register nothing when the first has obtained a context. The answer
        // for "models" is passed on as the parent of "m", hence the 7.
        ensure_context_id(host);
        ensure_context_id(host);
        // Callback 28 can serve others than the one it was installed through, so it is taken out
        // before the next case.
        host.set_hook(28, nullptr);
        return registered;
    };
    EXPECT_THAT(registrations(7), ElementsAre(Pair("models", 0), Pair("m", 7)));
    // 0 is no context, so the next report tries again, and the name has been used up.
    EXPECT_THAT(registrations(0),
                ElementsAre(Pair("models", 0), Pair("m", 0), Pair("models", 0), Pair("", 0)));
}

TEST(ErrorManagerProxy, AnswersNeutrallyUntilTheHostInstallsACallback)
{
    error_manager_proxy proxy;
    // Without callbacks the answers are fixed values: mostly zero, false, null or empty, but 5 for
    // context_number.
    EXPECT_EQ(proxy.register_context("a", 0), failed_context);
    EXPECT_FALSE(proxy.is_enabled(1, severity::error));
    EXPECT_EQ(proxy.report(1, severity::error, "a", "a"), 0);
    EXPECT_EQ(proxy.context_number(1), 5U);
    EXPECT_EQ(proxy.context_text(1), "");
    EXPECT_EQ(proxy.intern_format("a"), nullptr);
    EXPECT_EQ(proxy.send_value_9(1), 0);

    static double sent = 0;
    const auto put = [&](std::uint32_t id, auto* function) {
        EXPECT_TRUE(proxy.set_hook(host_hook_id{id}, reinterpret_cast<void*>(function)));
    };
    put(
        51,
        +[](std::uint32_t context, std::uint32_t value) { return static_cast<int>(10 * context + value); });
    put(
        52, +[](std::uint32_t context) { return context + 52; });
    put(
        53, +[](std::uint32_t /*context*/) { return "text"; });
    put(
        54, +[](double value, bool flag) { sent = flag ? value : 0; });
    put(
        55, +[](std::uint32_t /*value*/) { return 55; });
    put(
        56, +[](std::uint32_t /*value*/) { return 56; });
    // The results are chosen to tell the callbacks apart: 10 * 1 + 2 = 12 also shows the order of
    // the arguments, and 1 + 52 = 53 differs from the earlier 5.
    EXPECT_EQ(proxy.send_context_value(1, 2), 12);
    EXPECT_EQ(proxy.context_number(1), 53U);
    EXPECT_EQ(proxy.context_text(1), "text");
    EXPECT_FALSE(proxy.send_real_flag(2.5, true));
    EXPECT_EQ(sent, 2.5);
    EXPECT_EQ(proxy.send_value_9(1), 55);
    EXPECT_EQ(proxy.send_value_10(1), 56);
}

TEST(HostInterface, KeepsOneContextForEachOfTheHostsThreads)
{
    static double threads = 0;
    host_interface host("m");
    int context = 0;
    // The pointer is dropped, not kept for later, so it has to be set again once the number of
    // threads is known.
    host.set_hook(31, &context);  // before there is room for it
    EXPECT_THAT(host.thread_contexts(), testing::IsEmpty());

    const auto announce = [&](double count) {
        threads = count;
        install(
            host, 36, +[](const char* name, double* value) {
                *value = name == std::string("num_threads") ? threads : 0;
            });
    };
    announce(4);
    host.set_hook(31, &context);
    EXPECT_THAT(host.thread_contexts(), ElementsAre(&context, nullptr, nullptr, nullptr));
    // The fraction is cut off, leaving two slots, and the context already in the first slot
    // survives the change of size.
    announce(2.9);
    EXPECT_THAT(host.thread_contexts(), ElementsAre(&context, nullptr));
    // Counts that are zero, negative, far too large or not a number all fall back to a single
    // slot, so the first context is never lost.
    for (const double silly : {0.0, -3.0, 4e9, 1e300, std::nan("")}) {
        announce(silly);
        EXPECT_THAT(host.thread_contexts(), ElementsAre(&context)) << silly;
    }
}

TEST(HostInterface, ViewsTheHostsDataWhenAsked)
{
    host_interface host("m");
    host.set_hook(77, nullptr);
    EXPECT_FALSE(host.host_data_view());

    // The callback returns the context it is given, which is the pointer set under id 0. Both have
    // to be in place before 77 is set again, since the first attempt without them left no view.
    std::array<void*, 2> words{&host, nullptr};
    host.set_hook(0, words.data());
    install(
        host, 76, +[](void* context) { return context; });
    host.set_hook(77, nullptr);
    EXPECT_EQ(host.host_data_view().value().words, words);
    EXPECT_EQ(host.host_data_view().value().source, words.data());
}

TEST(HostInterface, ALocalNodeOutsideAnInstanceIsNamedByThePath)
{
    host_interface host("m");
    std::vector<std::string> nodes;
    host.set_hook(2, &nodes);
    install(
        host, 8, +[](std::vector<std::string>* list, const char* node, std::uint32_t /*local*/) {
            list->push_back(node);
        });
    host.context_path = "a.b";
    // The path is put in front only for a local node without an instance. A global node or one
    // inside an instance keeps its name.
    host.connect_named_node({nullptr}, "0", true);
    host.connect_named_node({nullptr}, "0", false);
    host.connect_named_node({&nodes}, "1", true);
    EXPECT_THAT(nodes, ElementsAre("a.b.0", "0", "1"));
}

TEST(FileNameResolver, CopiesTheHostsTextsAndGivesThemBack)
{
    static std::vector<std::string> released;
    host_interface host("m");
    EXPECT_EQ(host.resolver().resolve("a", "base", true).path, "");

    install(
        host, 81, +[](const char* text) { released.emplace_back(text); });
    // The path is returned and a second text comes back through the error argument. Both belong to
    // the host and go back through callback 81, in that order.
    install(
        host, 82, +[](const char* path, const char* base, const char** error, bool found) {
            *error = base;
            return found ? path : nullptr;
        });
    EXPECT_THAT(host.resolver().resolve("a", "base", true), testing::FieldsAre("a", "base"));
    // When no path is found both fields stay empty, even though the callback has set its error
    // text.
    EXPECT_THAT(host.resolver().resolve("b", "base", false), testing::FieldsAre("", ""));
    EXPECT_THAT(released, ElementsAre("a", "base"));
}

TEST(ParameterNames, AreFoldedInAsciiAlone)
{
    // The characters next to the letters, such as ` and { or @ and [, would betray a range that is
    // one too wide. The bytes E4 and C4 would change under a Latin-1 locale but must not here.
    EXPECT_EQ(to_upper("az_09\xE4`{"), "AZ_09\xE4`{");
    EXPECT_EQ(to_lower("AZ_09\xC4@["), "az_09\xC4@[");
}

}  // namespace
}  // namespace pellam
