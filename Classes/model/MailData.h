#pragma once
// The mails by type and id; its fields come with the mail decoders.

struct MailData {};
