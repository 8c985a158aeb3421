#pragma once
// The mails by type and id; the inner maps own their mails.

#include "model/records/Mail.h"

#include <cstdint>
#include <map>
#include <memory>

struct MailData {
    using Mails = std::map<std::int32_t, std::unique_ptr<Mail>>;

    std::int32_t selectedType = 0;
    std::map<std::int8_t, Mails> mails;
};
