// The Designer plugin of TMardelPlayer: a designed player has no child and loads no libvlc.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace Mardel {

// QObject must stay the first base, as moc requires. Qt matches the plugin by the IID in its
// metadata, and Q_INTERFACES lets qobject_cast reach the Designer interface.
class TMardelPlayerPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit TMardelPlayerPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;
  QString domXml() const override;

 private:
  // Set by initialize and never reset, so isInitialized stays true for the life of the plugin
  // object.
  bool FInitialized = false;
};

}  // namespace Mardel
