/*
 * Checks how a pipe-separated text becomes a table of labels that is looked up by row key and
 * column name. One test reads a good table back through its keys and cells; the other feeds broken
 * texts to the same parser and matches the errors it throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "LabelTable.h"

namespace {

TEST(LabelTable, ReadsCellsByKeyAndColumnSkippingCommentsAndBlanks) {
  art::LabelTable table = art::LabelTable::parse(
      "# labels\n"
      "key | english | welsh\n"
      "\n"
      "house |  The house | Y tŷ  \n"
      "fruit | Fruit | Ffrwythau\n",
      "fixture");
  // Rows keep the order of the text, and neither the comment, the header nor the blank line counts
  // as a row.
  EXPECT_EQ(table.keys(), (std::vector<std::string>{"house", "fruit"}));
  EXPECT_EQ(table.cell("house", "welsh"), "Y tŷ");
  EXPECT_EQ(table.cell("fruit", "english"), "Fruit");
  EXPECT_THROW(table.cell("fruit", "maori"), std::runtime_error);
  EXPECT_THROW(table.cell("snow", "english"), std::runtime_error);
}

TEST(LabelTable, RefusesTablesThatWouldDrawAWrongOrEmptyLabel) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;  // part of the error, naming where
  };
  // Line numbers in the messages start at 1 and include the header, so the second "house" row is
  // reported at fixture:3.
  const Case cases[] = {
      {"missing translation", "key | english | welsh\nhouse | The house |\n", "fixture:2: row \"house\" has no welsh"},
      {"cell too few", "key | english | welsh\nhouse | The house\n", "fixture:2: row \"house\" has 2 cells for 3 columns"},
      {"key twice", "key | english\nhouse | A\nhouse | B\n", "fixture:3: key \"house\" appears twice"},
      {"no key column", "name | english\nhouse | A\n", "fixture:1: the first column must be \"key\""},
      {"no header", "# nothing\n", "fixture: no header line"},
  };
  for (const Case& c : cases) {
    try {
      art::LabelTable::parse(c.text, "fixture");
      // Reached when parse throws nothing; it records a failure but lets the remaining cases run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
