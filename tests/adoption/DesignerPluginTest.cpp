// The Designer plugin, loaded as Designer loads it: its widget box entry, and a player made
// through it that is in design mode, has no child and loads no libvlc.
#include <gtest/gtest.h>

#include <QFile>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

namespace {

// Whether a library whose name holds the text is mapped into this process.
bool Mapped(const QByteArray& text) {
  QFile maps("/proc/self/maps");
  if (!maps.open(QIODevice::ReadOnly)) return true;
  return maps.readAll().contains(text);
}

class DesignerPlugin : public ::testing::Test {
 protected:
  void SetUp() override {
    loader.setFileName(MARDEL_DESIGNER_PLUGIN);
    ASSERT_TRUE(loader.load()) << loader.errorString().toStdString();
    plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    ASSERT_NE(plugin, nullptr);
  }
  QPluginLoader loader;
  QDesignerCustomWidgetInterface* plugin = nullptr;
};

TEST_F(DesignerPlugin, DescribesThePlayerForTheWidgetBox) {
  EXPECT_EQ(plugin->name(), "Mardel::TMardelPlayer");
  EXPECT_EQ(plugin->group(), "Mardel");
  EXPECT_EQ(plugin->includeFile(), "<mardel/MardelPlayerUnit.h>");
  EXPECT_FALSE(plugin->isContainer());
  EXPECT_FALSE(plugin->icon().isNull());
  EXPECT_TRUE(plugin->domXml().contains("class=\"Mardel::TMardelPlayer\""));
  EXPECT_TRUE(plugin->domXml().contains("<width>320</width><height>240</height>"));
  EXPECT_FALSE(plugin->isInitialized());
  plugin->initialize(nullptr);
  EXPECT_TRUE(plugin->isInitialized());
}

TEST_F(DesignerPlugin, CreatesADesignedPlayerWithoutChildrenOrLibvlc) {
  QWidget form;
  QWidget* widget = plugin->createWidget(&form);
  ASSERT_NE(widget, nullptr);
  EXPECT_STREQ(widget->metaObject()->className(), "Mardel::TMardelPlayer");
  EXPECT_EQ(widget->parentWidget(), &form);
  EXPECT_TRUE(widget->property("Designing").toBool());
  EXPECT_TRUE(widget->children().isEmpty());
  EXPECT_EQ(widget->size(), QSize(320, 240));
  form.show();
  widget->resize(640, 360);
  EXPECT_TRUE(widget->children().isEmpty()) << "resizing adds no child";
  EXPECT_FALSE(Mapped("libvlc")) << "no libvlc while designing";
}

// What Designer's property editor offers: every designable, writable property of the player
// takes a value and reads it back, and nothing loads libvlc meanwhile.
TEST_F(DesignerPlugin, DesignablePropertiesAreEditable) {
  std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
  const QMetaObject* meta = widget->metaObject();
  QStringList edited;
  for (int i = meta->superClass()->propertyCount(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    if (!property.isDesignable() || !property.isWritable()) continue;
    QVariant value = property.read(widget.get());
    if (property.metaType().id() == QMetaType::Bool)
      value = !value.toBool();
    else if (property.metaType().id() == QMetaType::UInt)
      value = value.toUInt() + 500;
    else
      continue;  // types Designer cannot edit
    ASSERT_TRUE(property.write(widget.get(), value)) << property.name();
    EXPECT_EQ(property.read(widget.get()), value) << property.name();
    edited << property.name();
  }
  EXPECT_TRUE(edited.contains("TitleShow"));
  EXPECT_TRUE(edited.contains("TitleShowTimeOut"));
  EXPECT_TRUE(edited.contains("SpuShow"));
  EXPECT_TRUE(edited.contains("UseEvents"));
  EXPECT_FALSE(edited.contains("ViewTeletext")) << "follows playback, not the designer";
  EXPECT_TRUE(widget->children().isEmpty());
  EXPECT_FALSE(Mapped("libvlc"));
}

}  // namespace
