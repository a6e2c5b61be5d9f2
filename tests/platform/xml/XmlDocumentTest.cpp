/*
 * Parses short documents and checks what their nodes answer about names, attributes, children and
 * text, and what malformed input yields. Nodes act as handles: asking for a missing child gives an
 * empty node that can be asked further, so lookups can be chained without a check at each step. A
 * failed parse leaves an error message and an empty root.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/xml/XmlDocument.h"

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// Holds the odd cases on purpose: spaces around text, an escaped ampersand in a key, CDATA in the
// middle of text, a note among the words, and topics without children or title.
const char* VOCAB = R"(<?xml version="1.0" encoding="utf-8"?>
<vocab>
  <!-- two topics -->
  <topic title="colours">
    <word key="red"><french> rouge </french><english>red</english></word>
    <word key="blue"><french translation="navy">bleu</french><english>blue</english></word>
    <note>not a word</note>
    <word key="r&amp;b"><french>a<![CDATA[<b>]]>c</french><chinese><pinyin>hong</pinyin><hanzi>红</hanzi></chinese></word>
  </topic>
  <topic title="pets"/>
  <topic/>
</vocab>)";

std::vector<std::string> keysOf(const std::vector<XmlNode>& nodes) {
  std::vector<std::string> out;
  // The dash keeps a place for a node without a key, so the list shows the gap and does not get
  // shorter.
  for (const auto& n : nodes) out.push_back(n.attribute("key").value_or("-"));
  return out;
}

TEST(XmlDocumentTest, AnswersChildrenAttributesAndText) {
  auto doc = XmlDocument::parse(VOCAB);
  ASSERT_TRUE(doc.ok()) << doc.error();
  XmlNode root = doc.root();
  EXPECT_EQ(root.name(), "vocab");

  auto topics = root.children("topic");
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].attribute("title"), "colours");
  // A missing attribute is no value at all, which differs from an empty one.
  EXPECT_EQ(topics[2].attribute("title"), std::nullopt);
  EXPECT_EQ(root.children().size(), 3u) << "comments are no children";

  XmlNode colours = topics[0];
  EXPECT_EQ(keysOf(colours.children("word")), (std::vector<std::string>{"red", "blue", "r&b"}));
  // Without a name all child elements are given: the three words and the note.
  EXPECT_EQ(colours.children().size(), 4u);
  EXPECT_TRUE(topics[1].children("word").empty());

  auto words = colours.children("word");
  struct Case {
    std::string what;
    XmlNode node;
    std::string text;
    std::optional<std::string> translation;
    bool elements;
  };
  // Text is a node's own, so an element that only holds other elements answers with an empty
  // string. Pieces around CDATA are joined, here "a", "<b>" and "c", and outer spaces are kept.
  const std::vector<Case> cases = {
      {"text kept as written", words[0].child("french"), " rouge ", std::nullopt, false},
      {"attribute", words[1].child("french"), "bleu", "navy", false},
      {"text around CDATA", words[2].child("french"), "a<b>c", std::nullopt, false},
      {"element content", words[2].child("chinese"), "", std::nullopt, true},
      {"nested text", words[2].child("chinese").child("hanzi"), "红", std::nullopt, false},
      {"missing child", words[0].child("german"), "", std::nullopt, false},
      {"child of a missing child", words[0].child("german").child("x"), "", std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.node.text(), c.text);
    EXPECT_EQ(c.node.attribute("translation"), c.translation);
    EXPECT_EQ(c.node.hasElementChildren(), c.elements);
  }
  // A missing child tests false, which tells it from an existing element with no text.
  EXPECT_FALSE(words[0].child("german"));
  EXPECT_TRUE(words[0].child("german").children().empty());
  EXPECT_EQ(words[0].child("german").name(), "");
}

TEST(XmlDocumentTest, NodesOutliveTheirDocument) {
  XmlNode word;
  {
    // The document ends with this block, so the node itself has to keep the tree alive.
    auto doc = XmlDocument::parse("<a><word key='k'>text</word></a>");
    word = doc.root().child("word");
  }
  EXPECT_EQ(word.attribute("key"), "k");
  EXPECT_EQ(word.text(), "text");
}

TEST(XmlDocumentTest, MalformedTextGivesTheReadersMessageAndNoTree) {
  struct Case {
    std::string text;
    std::string message;  // the start of the reader's message
  };
  // Plain text without any element counts as having no document element. An unclosed tag and a
  // wrongly closed one give the same message. A second top-level element or trailing CDATA is
  // refused although the first element is complete.
  const std::vector<Case> cases = {
      {"", "No document element found"},
      {"   \n", "No document element found"},
      {"<!-- only a comment -->", "No document element found"},
      {"not xml at all", "No document element found"},
      {"<vocab><topic></vocab>", "Start-end tags mismatch"},
      {"<vocab><topic title='x'>", "Start-end tags mismatch"},
      {"<a b=1/>", "Error parsing element attribute"},
      {"<a/><b/>", "Content outside the document element"},
      {"<a>x</a><![CDATA[y]]>", "Content outside the document element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto doc = XmlDocument::parse(c.text);
    EXPECT_FALSE(doc.ok());
    // Searching backwards from position 0 can only match at the start, so the rest of the message
    // is free to vary.
    EXPECT_EQ(doc.error().rfind(c.message, 0), 0u) << doc.error();
    EXPECT_FALSE(doc.root()) << "a half-read tree was handed out";
    EXPECT_TRUE(doc.root().children().empty());
  }
}

}  // namespace
