#include <gtest/gtest.h>

#include "platform/web/address.h"

namespace ludex {
namespace {

TEST(ResolveAddress, TextWithASchemeIsLoadedAsItIs) {
  EXPECT_EQ(ResolveAddress("http://127.0.0.1:47832/x").uri, "http://127.0.0.1:47832/x");
  EXPECT_EQ(ResolveAddress("https://example.com").uri, "https://example.com");
  EXPECT_EQ(ResolveAddress("about:blank").uri, "about:blank");
}

TEST(ResolveAddress, HostsWithoutASchemeGetHttp) {
  EXPECT_EQ(ResolveAddress("www.example.com").uri, "http://www.example.com");
  EXPECT_EQ(ResolveAddress("example.com:8080/x").uri, "http://example.com:8080/x");
  EXPECT_EQ(ResolveAddress("127.0.0.1:47832/typed").uri, "http://127.0.0.1:47832/typed");
  EXPECT_EQ(ResolveAddress("localhost:8000").uri, "http://localhost:8000");
  EXPECT_EQ(ResolveAddress("example.com?q=1").uri, "http://example.com?q=1");
  EXPECT_EQ(ResolveAddress("[::1]:8000/x").uri, "http://[::1]:8000/x");
}

TEST(ResolveAddress, InternationalHostsWithoutASchemeGetHttp) {
  EXPECT_EQ(ResolveAddress("例子.中国").uri, "http://例子.中国");
  EXPECT_EQ(ResolveAddress("例子.中国/路径").uri, "http://例子.中国/路径");
  EXPECT_EQ(ResolveAddress("例子.中国:8080/路径?问=答#段").uri, "http://例子.中国:8080/路径?问=答#段");
  EXPECT_EQ(ResolveAddress("xn--fsqu00a.xn--fiqs8s").uri, "http://xn--fsqu00a.xn--fiqs8s");
  EXPECT_EQ(ResolveAddress("http://例子.中国/路径").uri, "http://例子.中国/路径");
}

TEST(ResolveAddress, SurroundingAsciiWhitespaceIsTrimmed) {
  EXPECT_EQ(ResolveAddress(" www.example.com").uri, "http://www.example.com");
  EXPECT_EQ(ResolveAddress("\t 例子.中国/路径 \r\n").uri, "http://例子.中国/路径");
  EXPECT_EQ(ResolveAddress("  https://example.com/a  ").uri, "https://example.com/a");
  EXPECT_EQ(ResolveAddress("\v\fabout:blank\f\v").uri, "about:blank");
  // A script stays a script with spaces before it.
  EXPECT_NE(ResolveAddress("  javascript:alert(1)").error_html.find("不能运行脚本"), std::string::npos);
  // Inside the address a space is still wrong, and the page names the text as typed.
  const BrowserTarget inside = ResolveAddress(" a b.com ");
  EXPECT_TRUE(inside.uri.empty());
  EXPECT_NE(inside.error_html.find("<b> a b.com </b>"), std::string::npos);
  // Only ASCII whitespace: an ideographic space (U+3000) is part of the text.
  EXPECT_TRUE(ResolveAddress("\xE3\x80\x80www.example.com").uri.empty());
}

TEST(ResolveAddress, TextThatIsNoAddressGetsAChinesePage) {
  for (const char* text : {"请输入网址", "", "   ", "\t\r\n", "hello", "example.", ".example.com", "ex..com", "a b.com",
                           "example.com:99999", "user@example.com", "http://example.com/%zz", "例子", "例子。"}) {
    SCOPED_TRACE(text);
    const BrowserTarget t = ResolveAddress(text);
    EXPECT_TRUE(t.uri.empty());
    EXPECT_NE(t.error_html.find("无法打开网页"), std::string::npos);
  }
  EXPECT_NE(ResolveAddress("请输入网址").error_html.find("请输入网址"), std::string::npos);
}

TEST(ResolveAddress, LocalFilesTheUserTypesAreLoaded) {
  EXPECT_EQ(ResolveAddress("file:///etc/passwd").uri, "file:///etc/passwd");
}

TEST(ResolveAddress, ScriptAddressesGetAChinesePageInsteadOfRunning) {
  for (const char* text : {"javascript:alert(1)", "JavaScript:void(0)", "JAVASCRIPT:", "javascript:"}) {
    SCOPED_TRACE(text);
    const BrowserTarget t = ResolveAddress(text);
    EXPECT_TRUE(t.uri.empty());
    EXPECT_NE(t.error_html.find("不能运行脚本"), std::string::npos);
  }
  // Only the scheme counts: a page about JavaScript is an address like any other.
  EXPECT_EQ(ResolveAddress("javascript.info").uri, "http://javascript.info");
  EXPECT_EQ(ResolveAddress("http://example.com/javascript:x").uri, "http://example.com/javascript:x");
}

TEST(ResolveAddress, ControlCharactersMakeAnErrorPageThatShowsNoneOfThem) {
  const BrowserTarget t = ResolveAddress("127.0.0.1:47832/a\tb\nc\x01" "d\x1B");
  EXPECT_TRUE(t.uri.empty());
  // Tab is kept; newline, 0x01 and escape each become U+FFFD.
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_NE(t.error_html.find("/a\tb" + replacement + "c" + replacement + "d" + replacement + "<"), std::string::npos);
  for (const char c : {'\n', '\x01', '\x1B'}) EXPECT_EQ(t.error_html.find(c), std::string::npos);
}

TEST(ResolveAddress, TenThousandCharactersAreLoadedWhole) {
  const std::string path = "/long?" + std::string(10000, 'a');
  EXPECT_EQ(ResolveAddress("127.0.0.1:47832" + path).uri, "http://127.0.0.1:47832" + path);
  const std::string words(10000, 'x');
  EXPECT_NE(ResolveAddress(words).error_html.find(words), std::string::npos);
}

TEST(DisplayHost, ShowsTheHostAndPortAsAPlayerReadsThem) {
  EXPECT_EQ(DisplayHost("http://127.0.0.1:47832/ad.html"), "127.0.0.1:47832");
  EXPECT_EQ(DisplayHost("https://Example.COM/x"), "example.com");
  EXPECT_EQ(DisplayHost("http://xn--fsqu00a.xn--fiqs8s/"), "例子.中国");
  EXPECT_EQ(DisplayHost("http://例子.中国/路径"), "例子.中国");
  // Japanese, and Chinese beside Latin, are single writing systems.
  EXPECT_EQ(DisplayHost("http://ゲーム漢字.jp/"), "ゲーム漢字.jp");
  EXPECT_EQ(DisplayHost("http://qq游戏.com/"), "qq游戏.com");
  EXPECT_EQ(DisplayHost("data:text/html,hi"), "data:");
  EXPECT_EQ(DisplayHost("not an address"), "");
}

TEST(SiteHost, IsTheHostInLowerCaseWithoutPort) {
  EXPECT_EQ(SiteHost("http://127.0.0.1:47832/ad.html"), "127.0.0.1");
  EXPECT_EQ(SiteHost("https://Example.COM/x?y#z"), "example.com");
  EXPECT_EQ(SiteHost("http://user:secret@games.example.com:8080/"), "games.example.com");
  EXPECT_EQ(SiteHost("http://[::1]:8080/"), "::1");
  EXPECT_EQ(SiteHost("http://xn--fsqu00a.xn--fiqs8s/"), "xn--fsqu00a.xn--fiqs8s");
  for (const char* no_host : {"about:blank", "data:text/html,hi", "file:///home/x/game.html", "not an address", ""}) {
    SCOPED_TRACE(no_host);
    EXPECT_EQ(SiteHost(no_host), "");
  }
}

TEST(DisplayHost, MixedScriptHostsAreShownInTheirAsciiForm) {
  // "аpple.com" with a Cyrillic а (U+0430).
  EXPECT_EQ(DisplayHost("http://\xD0\xB0pple.com/"), "xn--pple-43d.com");
  EXPECT_EQ(DisplayHost("http://xn--pple-43d.com/"), "xn--pple-43d.com");
  // Greek ο (U+03BF) among Cyrillic letters, each without Latin.
  EXPECT_EQ(DisplayHost("http://\xD0\xBF\xCE\xBF\xD0\xBA.com/"), "xn--0xa0wna.com");
}

TEST(SameOrigin, NeedsTheSameSchemeHostAndPort) {
  EXPECT_TRUE(SameOrigin("http://127.0.0.1:8000/a", "http://127.0.0.1:8000/b?c"));
  EXPECT_TRUE(SameOrigin("http://Example.com/", "http://example.com/x"));
  EXPECT_FALSE(SameOrigin("http://127.0.0.1:8000/", "http://127.0.0.1:8001/"));
  EXPECT_FALSE(SameOrigin("http://example.com/", "https://example.com/"));
  EXPECT_FALSE(SameOrigin("http://ads.example.com/", "http://example.com/"));
  EXPECT_FALSE(SameOrigin("about:blank", "about:blank"));
  EXPECT_FALSE(SameOrigin("", "http://example.com/"));
}

TEST(ErrorPage, EscapesWhatWasAskedFor) {
  const std::string html = ErrorPageHtml("<script>alert(1)</script>&\"", "原因");
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;&amp;&quot;"), std::string::npos);
  EXPECT_NE(html.find("原因"), std::string::npos);
}

}  // namespace
}  // namespace ludex
