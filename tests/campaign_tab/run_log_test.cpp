/*
 * Checks that RunLogText puts a GBK heading line above the campaign, the item, the item count and
 * the item address, joined by CRLF with no line break at the end.
 */
#include "campaign_tab/run_log.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

TEST(RunLogText, NamesTheChoiceWithCrLfLines) {
    EXPECT_EQ(RunLogText(Gbk("春季计划"), Gbk("连衣裙"), 3, "http://item.test/item.htm?id=7"),
              Gbk("◆◆◆◆◆◆◆◆◆◆运行日志◆◆◆◆◆◆◆◆◆◆\r\n"
                  "当前推广计划：春季计划\r\n"
                  "当前推广宝贝：连衣裙\r\n"
                  "当前计划有3个推广宝贝\r\n"
                  "当前宝贝地址：http://item.test/item.htm?id=7"));
}

} // namespace
} // namespace dalmiro
