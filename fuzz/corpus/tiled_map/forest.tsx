<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="forest" tilewidth="5" tileheight="3" spacing="1" margin="2" tilecount="12" columns="4">
 <image source="forest.png" width="27" height="15"/>
</tileset>
