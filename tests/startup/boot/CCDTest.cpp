/*
 * Checks how the content address is put together from a host and a bucket, that a malformed value
 * of either is logged and replaced by the default, and how the placeholder is filled into strings.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "startup/CCD.h"

TEST(CCD, ComposesTheReleaseEntryAddressAndRefusesNonHostValues) {
    EXPECT_EQ(CCD::Compose("cdn.example.org", "b-1234"),
              "https://cdn.example.org/client_api/v1/buckets/b-1234/release_by_badge/latest/entry_by_path/content");
    EXPECT_EQ(CCD::Compose("cdn.example.org:8443", "abc"),
              "https://cdn.example.org:8443/client_api/v1/buckets/abc/release_by_badge/latest/entry_by_path/content");
    // The address from both defaults, which a refused host or bucket has to fall back to.
    const std::string fallback = CCD::Compose(CCD::DefaultHost, CCD::DefaultBucket);
    for (const char* host : {"evil.org/x?", "", "a..b", "user@host", "host:", "-host"}) {
        engine::LogCapture log;
        std::string url = CCD::Compose(host, CCD::DefaultBucket);
        EXPECT_EQ(url, fallback) << host;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ccd.host: not a host name")) << host;
    }
    for (const char* bucket : {"../x", "a/b", "", "a b"}) {
        engine::LogCapture log;
        EXPECT_EQ(CCD::Compose(CCD::DefaultHost, bucket), fallback) << bucket;
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ccd.bucket: not a bucket identifier")) << bucket;
    }
}

TEST(CCD, PlaceholderResolvesToTheSameAddressForTheRun) {
    const std::string& url = CCD::cds_url();
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    // Comparing the addresses of the two references shows that one stored string is handed out,
    // not an equal one composed anew.
    EXPECT_EQ(&url, &CCD::cds_url());
    EXPECT_EQ(CCD::EvaluateString("{CCD.cds_url}/cat.json|{CCD.cds_url}"), url + "/cat.json|" + url);
    EXPECT_EQ(CCD::EvaluateString("plain"), "plain");
}
