#pragma once
// The content-delivery service's remote content location:
//   https://<ccd.host>/client_api/v1/buckets/<ccd.bucket>/release_by_badge/latest/entry_by_path/content
// Composed once, on first use, from the settings "ccd.host" and "ccd.bucket"
// (a value that is not a plain host name / bucket identifier is refused with
// an error and the default is used, so settings cannot redirect the path).
#include <string>

class CCD {
public:
    static constexpr const char* HostSetting = "ccd.host";
    static constexpr const char* BucketSetting = "ccd.bucket";
    static constexpr const char* DefaultHost = "a3f1c6d2-velmora.client-api.ccd.quietfern.com";
    static constexpr const char* DefaultBucket = "5b0e6c2e-8f4a-4d3b-9c71-2a6f0d9e41b7";
    static constexpr const char* Placeholder = "{CCD.cds_url}";

    // The composed address (the same string for the whole run).
    static const std::string& cds_url();
    // The address for given parts, validated as above.
    static std::string Compose(const std::string& host, const std::string& bucket);
    // Replaces every "{CCD.cds_url}" in a path template.
    static std::string EvaluateString(const std::string& pathTemplate);
};
